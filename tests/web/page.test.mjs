// The page's own parts: a file opened through its file input, the display
// class chosen in its bar, which keys it leaves to the browser, and that it
// sits idle while the program waits for a key.
import assert from "node:assert/strict";
import { after, before, describe, it } from "node:test";
import { join } from "node:path";

import {
    canvasPicture, exampleFile, fixtures, launchBrowser, nativeShots, pageAddress, pageEvents, pngDigest, press,
    serveSite, untilKeyWait,
} from "./harness.mjs";

let server, browser;
before(async () => {
    server = await serveSite();
    browser = await launchBrowser();
});
after(async () => {
    await browser?.close();
    server?.close();
});

async function withPage(address, body) {
    const page = await browser.newPage();
    try {
        await page.goto(address);
        await body(page);
    } finally {
        await page.close();
    }
}

async function assertCanvasIs(page, png, what) {
    const picture = await canvasPicture(page);
    assert.deepEqual([picture.width, picture.height, picture.digest], [png.width, png.height, pngDigest(png)], what);
}

// The run that the page started last waits for a key, and began with `firstEvent`.
async function untilNewRunWaits(page, firstEvent) {
    await page.waitForFunction((first) => window.molven.waiting && window.molven.events[0] === first,
        { timeout: 10000 }, firstEvent);
}

describe("the bar", () => {
    it("runs a file opened through the file input under its own name, listing included", async () => {
        const file = join(fixtures, "mode13.dat");
        const native = nativeShots({ file, keys: "F" });
        await withPage(pageAddress(server.origin, {}), async (page) => {
            await untilKeyWait(page, 1);
            const input = await page.$("#file-input");
            await input.uploadFile(file);
            await untilNewRunWaits(page, "mode 13");
            await assertCanvasIs(page, native.shots[0], "the chart");
            assert.equal(await page.$eval("#status", (status) => status.textContent), "mode13.dat");
            await press(page, "F");
            await untilKeyWait(page, 2);
            await assertCanvasIs(page, native.shots[1], "the listing of the opened file");
            assert.deepEqual(await pageEvents(page), native.events.slice(0, -2));
        });
    });

    it("runs the same file again on the display class chosen", async () => {
        const native = nativeShots({ file: exampleFile, display: "ega-mono" });
        await withPage(pageAddress(server.origin, { file: exampleFile }), async (page) => {
            await untilKeyWait(page, 1);
            await page.select("#display-class", "ega-mono");
            await page.waitForFunction(() => window.molven.waiting && window.molven.events.length === 2 &&
                window.molven.events[0] !== "mode 9", { timeout: 10000 });
            await assertCanvasIs(page, native.shots[0], "the chart on the class chosen");
            assert.deepEqual(await pageEvents(page), native.events.slice(0, -2));
        });
    });
});

describe("keys", () => {
    it("leaves to the browser the keys that the program has no use for", async () => {
        await withPage(pageAddress(server.origin, { file: exampleFile }), async (page) => {
            await untilKeyWait(page, 1);
            const taken = await page.evaluate(() => {
                const presses = {
                    g: { code: "KeyG", key: "g" },
                    f5: { code: "F5", key: "F5" },
                    ctrlLeft: { code: "ArrowLeft", key: "ArrowLeft", ctrlKey: true },
                    volume: { code: "AudioVolumeUp", key: "AudioVolumeUp" },
                    metaR: { code: "KeyR", key: "r", metaKey: true },
                    shiftAlone: { code: "ShiftLeft", key: "Shift", shiftKey: true },
                    ctrlShiftOnly: { code: "ControlLeft", key: "Control", ctrlKey: true },
                };
                const outcome = {};
                for (const [name, init] of Object.entries(presses)) {
                    const event = new KeyboardEvent("keydown", { ...init, bubbles: true, cancelable: true });
                    document.getElementById("screen").dispatchEvent(event);
                    outcome[name] = event.defaultPrevented;
                }
                return outcome;
            });
            assert.deepEqual(taken, {
                g: true, f5: true, ctrlLeft: true, volume: false, metaR: false, shiftAlone: false, ctrlShiftOnly: false,
            });
        });
    });
});

describe("idle", () => {
    it("runs no timer and asks for no animation frame while the chart waits for a key", async () => {
        const page = await browser.newPage();
        try {
            await page.evaluateOnNewDocument(() => {
                const pending = (window.pendingCallbacks = { timers: new Set(), frames: new Set() });
                const setTimer = window.setTimeout, clearTimer = window.clearTimeout;
                window.setTimeout = (callback, ms, ...rest) => {
                    const id = setTimer(() => {
                        pending.timers.delete(id);
                        callback(...rest);
                    }, ms);
                    pending.timers.add(id);
                    return id;
                };
                window.clearTimeout = (id) => {
                    pending.timers.delete(id);
                    clearTimer(id);
                };
                window.setInterval = () => {
                    throw new Error("the page uses no interval timer");
                };
                const askFrame = window.requestAnimationFrame;
                window.requestAnimationFrame = (callback) => {
                    const id = askFrame((time) => {
                        pending.frames.delete(id);
                        callback(time);
                    });
                    pending.frames.add(id);
                    return id;
                };
            });
            await page.goto(pageAddress(server.origin, { file: exampleFile }));
            await untilKeyWait(page, 1);
            await press(page, "G");
            await untilKeyWait(page, 2);
            await new Promise((done) => setTimeout(done, 300));
            const pending = await page.evaluate(() => ({
                timers: window.pendingCallbacks.timers.size, frames: window.pendingCallbacks.frames.size,
                waits: window.molven.waits,
            }));
            assert.deepEqual(pending, { timers: 0, frames: 0, waits: 2 });
        } finally {
            await page.close();
        }
    });
});
