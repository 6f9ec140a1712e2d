// What a newcomer meets: the start panel of a visit that names no file, an
// example opened from it, files that are not loaded and why, any name a
// dropped file may have, and the Display menu's word on the open file.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { describe, it } from "node:test";

import {
    canvasPicture, exampleFile, exampleNames, examplesFolder, fixtures, nativeProgram, nativeShots, pageAddress,
    pngDigest, siteForTheseTests, untilKeyWait,
} from "./harness.mjs";

const site = siteForTheseTests();

// A page at the address, failing the test on any uncaught error of the page.
async function withPage(address, body) {
    const page = await site.browser.newPage();
    const errors = [];
    page.on("pageerror", (error) => errors.push(error.message));
    try {
        await page.goto(address);
        await body(page);
        assert.deepEqual(errors, [], "no uncaught error on the page");
    } finally {
        await page.close();
    }
}

async function assertCanvasIs(page, png, what) {
    const picture = await canvasPicture(page);
    assert.deepEqual([picture.width, picture.height, picture.digest], [png.width, png.height, pngDigest(png)], what);
}

const statusLine = (page) => page.$eval("#status", (status) => status.textContent);
const panelShown = (page) => page.$eval("#start-panel", (panel) => !panel.hidden && panel.offsetWidth > 0);

// The chart keys of `molven --help`, as [keys, meaning] pairs.
function helpChartKeys() {
    const help = execFileSync(nativeProgram, ["--help"], { encoding: "utf8" });
    const section = help.split("Keys while a chart is shown:\n")[1].split("\n\n")[0];
    return section.split("\n").map((line) => line.trim().split(/ {2,}/));
}

describe("the start panel", () => {
    it("comes on a visit that names no file, with every example and the keys in the words of --help", async () => {
        await withPage(pageAddress(site.server.origin, {}), async (page) => {
            await untilKeyWait(page, 1);
            assert.ok(await panelShown(page));
            const panel = await page.evaluate(() => ({
                examples: [...document.querySelectorAll("#example-list button")].map((button) => button.dataset.file),
                keys: [...document.querySelectorAll("#chart-keys tr")].map((row) =>
                    [...row.cells].map((cell) => cell.textContent)),
                openFile: document.querySelector("#start-panel label[for=file-input]")?.textContent,
                gallery: document.querySelector("#start-panel a[href='gallery.html']") !== null,
            }));
            assert.deepEqual(panel, { examples: exampleNames(), keys: helpChartKeys(), openFile: "Open file", gallery: true });
        });
    });

    it("stays away when the visit names a file, and comes back from the bar", async () => {
        await withPage(pageAddress(site.server.origin, { file: exampleFile }), async (page) => {
            await untilKeyWait(page, 1);
            assert.equal(await panelShown(page), false);
            await page.click("#show-start");
            assert.ok(await panelShown(page));
            await page.click("#close-start");
            assert.equal(await panelShown(page), false);
        });
    });

    for (const name of exampleNames()) {
        it(`opens ${name} with one click, as the native program shows it`, async () => {
            const native = nativeShots({ file: join(examplesFolder, name) });
            await withPage(pageAddress(site.server.origin, {}), async (page) => {
                await untilKeyWait(page, 1);
                await page.click(`#example-list button[data-file="${name}"]`);
                await page.waitForFunction((events) => window.molven.waiting &&
                    JSON.stringify(window.molven.events) === events, { timeout: 10000 },
                JSON.stringify(native.events.slice(0, -2)));
                await assertCanvasIs(page, native.shots[0], "the example's first screen");
                assert.equal(await statusLine(page), name);
                assert.equal(new URL(page.url()).searchParams.get("file"), name, "the address opens it again");
            });
        });
    }
});

describe("a file that is not loaded", () => {
    // Each starts the program without a file (its help screen), with the panel,
    // and the status line says which file and why, after the run has begun.
    const cases = [
        ["a file the site does not have", "nosuch.dat", /^nosuch\.dat could not be fetched: 404 Not Found$/],
        ["a name that climbs out of the page's folder", "../../etc/passwd",
            /^\.\.\/\.\.\/etc\/passwd was not loaded: .*\(\.\.\)$/],
        ["a file of another site", "http://192.0.2.1/data.dat",
            /^http:\/\/192\.0\.2\.1\/data\.dat was not loaded: only a file of this site/],
        ["a folder", "fixtures/", /^fixtures\/ was not loaded: it names a folder, not a file$/],
    ];
    const helpScreen = () => nativeShots({}).shots[0];
    for (const [what, file, message] of cases) {
        it(`is named, with the reason, in the status line: ${what}`, async () => {
            await withPage(`${site.server.origin}/?still=1&file=${encodeURIComponent(file)}`, async (page) => {
                await untilKeyWait(page, 1);
                assert.match(await statusLine(page), message);
                assert.ok(await panelShown(page));
                await assertCanvasIs(page, helpScreen(), "the program started without a file");
            });
        });
    }
});

describe("a dropped file", () => {
    const dropFile = (page, name, text) => page.evaluate((name, text) => {
        const data = new DataTransfer();
        if (name !== null) data.items.add(new File([text], name, { type: "text/plain" }));
        document.getElementById("stage").dispatchEvent(
            new DragEvent("drop", { dataTransfer: data, bubbles: true, cancelable: true }));
    }, name, text);

    // Whatever the name, the program gets the file under a name its command
    // tail can carry, and the status line says so when it is not the same.
    const file = join(fixtures, "mode1.dat");
    const names = [
        ["..", /^"\.\." is opened as dropped\.dat$/],
        [".", /^"\." is opened as dropped\.dat$/],
        ["", /^The file is opened as dropped\.dat$/],
        ["  leading blanks.dat", /^" {2}leading blanks\.dat" is opened as leading blanks\.dat$/],
        ["CASHIN.DAT", /^CASHIN\.DAT$/],
    ];
    for (const [name, message] of names) {
        it(`named ${JSON.stringify(name)} is run`, async () => {
            const native = nativeShots({ file, display: "cga" });
            await withPage(pageAddress(site.server.origin, { display: "cga" }), async (page) => {
                await untilKeyWait(page, 1);
                await dropFile(page, name, readFileSync(file, "latin1"));
                await page.waitForFunction(() => window.molven.waiting && window.molven.events[0] === "mode 1",
                    { timeout: 10000 });
                await assertCanvasIs(page, native.shots[0], "the dropped file's chart");
                assert.match(await statusLine(page), message);
            });
        });
    }

    it("that is not a file says so", async () => {
        await withPage(pageAddress(site.server.origin, {}), async (page) => {
            await untilKeyWait(page, 1);
            await dropFile(page, null, "");
            assert.match(await statusLine(page), /^Only a file can be dropped here/);
            assert.equal(await page.evaluate(() => window.molven.waits), 1, "the run goes on");
        });
    });
});

describe("the Display menu", () => {
    // Which class shows which file, by the table of modes each class can set
    // (a file of mode 0 gets the first of 12, 9 and 2 that the class has),
    // and by the colours of the mode: a 64 KB EGA has 4 in mode 9, fewer
    // than the example's twelve years need.
    const expected = {
        "cashin.dat (mode 9)": {
            file: exampleFile,
            options: {
                vga: "VGA (mode 9)", mcga: "MCGA (error screen)", ega: "EGA (mode 9)", ega64: "EGA 64K (error screen)",
                "ega-lo": "EGA low res. (error screen)", "ega-mono": "EGA mono (error screen)",
                cga: "CGA (error screen)", hercules: "Hercules (error screen)", mda: "MDA (error screen)",
            },
        },
        "mode0.dat (the program chooses)": {
            file: join(fixtures, "mode0.dat"),
            options: {
                vga: "VGA (mode 12)", mcga: "MCGA (mode 2)", ega: "EGA (mode 9)", ega64: "EGA 64K (mode 9)",
                "ega-lo": "EGA low res. (mode 2)", "ega-mono": "EGA mono (no graphics)", cga: "CGA (mode 2)",
                hercules: "Hercules (no graphics)", mda: "MDA (no graphics)",
            },
        },
    };
    for (const [what, { file, options }] of Object.entries(expected)) {
        it(`tells for ${what} which classes show it, and the run agrees`, async () => {
            await withPage(pageAddress(site.server.origin, { file }), async (page) => {
                await untilKeyWait(page, 1);
                const shown = await page.$$eval("#display-class option", (all) =>
                    Object.fromEntries(all.map((option) => [option.value, option.text])));
                assert.deepEqual(shown, options);
                for (const [displayClass, text] of Object.entries(options)) {
                    const runs = await page.evaluate(() => window.molven.runs);
                    await page.select("#display-class", displayClass);
                    await page.waitForFunction((runs) => window.molven.waiting && window.molven.runs > runs,
                        { timeout: 10000 }, runs);
                    const note = await page.$eval("#display-note", (line) => (line.hidden ? "" : line.textContent));
                    const events = await page.evaluate(() => window.molven.events);
                    if (text.includes("(mode")) {
                        assert.equal(note, "", `${displayClass}: nothing to explain`);
                        const mode = /\(mode (\d+)\)/.exec(text)[1];
                        assert.equal(events.filter((line) => line.startsWith("mode ")).at(-1), `mode ${mode}`,
                            `${displayClass}: the chart waits in mode ${mode}: ${events}`);
                    } else if (text.includes("error screen")) {
                        assert.ok(events.includes("fault 5"), `${displayClass}: the error screen's fault: ${events}`);
                        assert.match(note, displayClass === "ega64" ?
                            /^EGA 64K can set mode 9, but drawing this file's chart in it raises "Illegal function call" \(fault 5\), and the program stops at its error screen\. VGA and EGA can show it\.$/ :
                            /has no mode 9 .*"Illegal function call" \(fault 5\), and the program stops at its error screen\. VGA and EGA can show it\.$/);
                    } else {
                        assert.ok(!events.some((line) => /^mode [1-9]/.test(line)), `${displayClass}: no graphics mode: ${events}`);
                        assert.match(note, /has none of the graphics modes 12, 9 and 2 .*no graphics screen/);
                    }
                }
            });
        });
    }
});
