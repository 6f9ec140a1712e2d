// The page shows, for the same keys, the pictures the native program's
// headless shots show, and its molven.events holds the lines of events.log.
// Keys reach the page twice over: typed as key presses one wait at a time,
// and given whole in the keys parameter.
import assert from "node:assert/strict";
import { describe, it } from "node:test";
import { join } from "node:path";

import {
    canvasPicture, exampleFile, fixtures, keyPresses, nativeShots, pageAddress, pageEvents, pngDigest, press,
    siteForTheseTests, untilKeyWait, untilRunEnds,
} from "./harness.mjs";

const cases = [
    { name: "the example: grid, base line, a year, help and a key, the listing and a key",
      file: exampleFile, keys: "GS1H F " },
    { name: "the example: a key the chart does not take, then the end", file: exampleFile, keys: "QE" },
    { name: "no file: the help pages, a missing name at the prompt, then the example",
      keys: "  nosuch.dat{Enter}cashin.dat{Enter}" },
    { name: "the prompt's editor: a key taken back, a missing name, then the empty name",
      keys: "  ab{Backspace}{Enter}{Enter}" },
    { name: "the prompt's editor: moving, inserting and deleting until the name is the example's",
      keys: "  cxhin.dat{Home}{Right}{Del}{Ins}as{End}{Left}{Backspace}{Ins}a{Enter}GG" },
    { name: "Ctrl-C at the prompt ends the run", keys: "  ab{Ctrl-C}" },
    { name: "an Alt key at the chart, which it does not take, then the grid", file: exampleFile, keys: "{Alt-H}G" },
    { name: "an error screen: a mode the display class cannot show", display: "cga", file: exampleFile, keys: " " },
    { name: "a fault after key waits: the example typed at the prompt on a class that cannot show it",
      display: "cga", keys: "  cashin.dat{Enter} " },
    { name: "no graphics screen at all", display: "mda", file: join(fixtures, "mode1.dat"), keys: " " },
    { name: "mode 13 with the grid", file: join(fixtures, "mode13.dat"), keys: "G2" },
    { name: "a CGA mode: four colours, base line and a year hidden", display: "cga", file: join(fixtures, "mode1.dat"),
      keys: "S1" },
];

const site = siteForTheseTests();

function assertSamePicture(actual, expectedPng, what) {
    assert.deepEqual({ width: actual.width, height: actual.height }, { width: expectedPng.width, height: expectedPng.height },
        `${what}: size`);
    assert.equal(actual.digest, pngDigest(expectedPng), `${what}: pixels`);
}

// A run that waits for a key at its end ran out of keys: the native trace
// closes with one more shot of the same screen and "keys exhausted".
function endedByItself(native) {
    return native.events.at(-1) === "end";
}

function eventsWhileWaiting(native) {
    assert.equal(native.events.at(-1), "keys exhausted");
    assert.match(native.events.at(-2), /^shot \d{4}$/);
    return native.events.slice(0, -2);
}

describe("typed keys", () => {
    for (const testCase of cases) {
        it(testCase.name, async () => {
            const native = nativeShots(testCase);
            const presses = keyPresses(testCase.keys);
            const page = await site.browser.newPage();
            try {
                await page.goto(pageAddress(site.server.origin, { ...testCase, keys: "" }));
                for (const [index, key] of presses.entries()) {
                    await untilKeyWait(page, index + 1);
                    assertSamePicture(await canvasPicture(page), native.shots[index], `wait ${index + 1}`);
                    await press(page, key);
                }
                // The page ends as the native run did, or waits where the native
                // run found no key left (its closing shot comes after the wait).
                if (endedByItself(native)) {
                    await untilRunEnds(page);
                    assert.equal(native.shots.length, presses.length + 1);
                    assert.deepEqual(await pageEvents(page), native.events);
                } else {
                    await untilKeyWait(page, presses.length + 1);
                    assert.equal(native.shots.length, presses.length + 2);
                    assert.deepEqual(await pageEvents(page), eventsWhileWaiting(native));
                }
                assertSamePicture(await canvasPicture(page), native.shots[presses.length], "the last screen");
            } finally {
                await page.close();
            }
        });
    }
});

describe("the keys parameter", () => {
    for (const testCase of cases) {
        it(testCase.name, async () => {
            const native = nativeShots(testCase);
            const page = await site.browser.newPage();
            try {
                await page.goto(pageAddress(site.server.origin, { ...testCase, shots: true }));
                let expectedEvents = native.events, expectedShots = native.shots.length;
                if (endedByItself(native)) {
                    await untilRunEnds(page);
                } else {
                    await untilKeyWait(page, 1);
                    expectedEvents = eventsWhileWaiting(native);
                    expectedShots -= 1;
                }
                assert.deepEqual(await pageEvents(page), expectedEvents);
                assert.equal(await page.evaluate(() => window.molven.shotCount), expectedShots);
                for (let index = 0; index < expectedShots; ++index)
                    assertSamePicture(await canvasPicture(page, index), native.shots[index], `shot ${index + 1}`);
            } finally {
                await page.close();
            }
        });
    }
});
