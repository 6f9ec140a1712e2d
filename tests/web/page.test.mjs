// The page's own parts: a file opened through its file input, the display
// class chosen in its bar, which keys it leaves to the browser, and that it
// sits idle while the program waits for a key.
import assert from "node:assert/strict";
import { describe, it } from "node:test";
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { PNG } from "pngjs";

import {
    canvasPicture, exampleFile, fixtures, nativeShots, pageAddress, pageEvents, pngDigest, press, siteForTheseTests,
    untilKeyWait,
} from "./harness.mjs";

const site = siteForTheseTests();
const withPage = (address, body) => site.withPage(address, body);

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
        await withPage(pageAddress(site.server.origin, {}), async (page) => {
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

    it("runs a file dropped on the page as one opened through the file input", async () => {
        const file = join(fixtures, "mode1.dat");
        const native = nativeShots({ file, display: "cga" });
        await withPage(pageAddress(site.server.origin, { display: "cga" }), async (page) => {
            await untilKeyWait(page, 1);
            await page.evaluate((text) => {
                const data = new DataTransfer();
                data.items.add(new File([text], "mode1.dat", { type: "text/plain" }));
                document.getElementById("stage").dispatchEvent(
                    new DragEvent("drop", { dataTransfer: data, bubbles: true, cancelable: true }));
            }, readFileSync(file, "latin1"));
            await untilNewRunWaits(page, "mode 1");
            await assertCanvasIs(page, native.shots[0], "the chart of the dropped file");
            assert.deepEqual(await pageEvents(page), native.events.slice(0, -2));
        });
    });

    it("runs the same file again on the display class chosen", async () => {
        const native = nativeShots({ file: exampleFile, display: "ega-mono" });
        await withPage(pageAddress(site.server.origin, { file: exampleFile }), async (page) => {
            await untilKeyWait(page, 1);
            await page.select("#display-class", "ega-mono");
            await page.waitForFunction(() => window.molven.waiting && window.molven.events.length === 2 &&
                window.molven.events[0] !== "mode 9", { timeout: 10000 });
            await assertCanvasIs(page, native.shots[0], "the chart on the class chosen");
            assert.deepEqual(await pageEvents(page), native.events.slice(0, -2));
        });
    });
});

// The PNG the page offers for download, decoded: its picture as the
// harness describes a canvas.
async function savedPicture(page, save) {
    await page.evaluate(() => {
        window.savedPng = new Promise((resolve) => {
            HTMLAnchorElement.prototype.click = async function () {
                const bytes = new Uint8Array(await (await fetch(this.href)).arrayBuffer());
                resolve({ name: this.download, bytes: Array.from(bytes) });
            };
        });
    });
    await save();
    const saved = await page.evaluate(() => window.savedPng);
    const png = PNG.sync.read(Buffer.from(saved.bytes));
    return { name: saved.name, width: png.width, height: png.height, digest: pngDigest(png) };
}

describe("the canvas", () => {
    // The 4:3 display size of each native size, in the largest whole
    // multiple that fits the page below the bar, or the largest 4:3
    // rectangle when not even one does.
    const layouts = [
        { what: "the text screen", display: "vga", keys: " ", native: [720, 400], viewport: [1600, 1200], shown: [1440, 1080] },
        // A visit that names no file has the start panel beside the screen: 2 x 720 no longer fits across.
        { what: "the text screen beside the start panel", display: "vga", native: [720, 400], viewport: [1600, 1200],
          shown: [720, 540] },
        { what: "mode 9", file: exampleFile, native: [640, 350], viewport: [1600, 1200], shown: [1280, 960] },
        { what: "mode 13", file: join(fixtures, "mode13.dat"), native: [320, 200], viewport: [1000, 800], shown: [960, 720] },
        { what: "a page smaller than the screen", file: exampleFile, native: [640, 350], viewport: [500, 420] },
    ];
    for (const layout of layouts) {
        it(`shows ${layout.what} scaled to the canvas's device pixels, one on each`, async () => {
            const page = await site.browser.newPage();
            try {
                await page.setViewport({ width: layout.viewport[0], height: layout.viewport[1] });
                await page.goto(pageAddress(site.server.origin, layout));
                await untilKeyWait(page, 1);
                const shown = await page.$eval("#screen", (canvas) => ({
                    native: [window.molven.screenPicture().width, window.molven.screenPicture().height],
                    shown: [window.molven.shownSize.width, window.molven.shownSize.height],
                    canvas: [canvas.width, canvas.height],
                    onPage: [canvas.getBoundingClientRect().width, canvas.getBoundingClientRect().height],
                    stage: ((box) => [Math.floor(box.width), Math.floor(box.height)])(
                        document.getElementById("stage").getBoundingClientRect()),
                }));
                assert.deepEqual(shown.native, layout.native);
                assert.deepEqual(shown.canvas, shown.shown, "at a device-pixel ratio of 1, the canvas is the screen's size");
                assert.deepEqual(shown.onPage, shown.canvas, "one canvas pixel on each page pixel");
                if (layout.shown) {
                    assert.deepEqual(shown.shown, layout.shown);
                } else {
                    const [width, height] = shown.shown;
                    assert.ok(Math.abs(width * 3 - height * 4) < 4, `4:3 to within a pixel: ${width} x ${height}`);
                    assert.ok(width <= shown.stage[0] && height <= shown.stage[1], "inside the page");
                    assert.ok(width === shown.stage[0] || height === shown.stage[1], `as large as fits: ${width} x ${height} in ${shown.stage}`);
                }
            } finally {
                await page.close();
            }
        });
    }
});

describe("the URL parameters", () => {
    for (const [parameter, value, message] of [
        ["display", "tandy", "display: unknown display class 'tandy'"],
        ["keys", "{Nonsense}", /^keys: .*Nonsense/],
    ]) {
        it(`refuse a ${parameter} that the command line refuses, saying why`, async () => {
            await withPage(`${site.server.origin}/?${parameter}=${encodeURIComponent(value)}`, async (page) => {
                await page.waitForFunction(() => window.molven.status !== null, { timeout: 10000 });
                assert.equal(await page.evaluate(() => window.molven.status), 2);
                const status = await page.$eval("#status", (line) => line.textContent);
                if (typeof message === "string") assert.equal(status, message);
                else assert.match(status, message);
            });
        });
    }
});

describe("saving the screen", () => {
    const native = () => nativeShots({ file: join(fixtures, "mode13.dat"), keys: "G" });
    for (const [how, save] of [
        ["the bar's button", (page) => page.click("#save-png")],
        ["the Print Screen key", (page) => page.keyboard.press("PrintScreen")],
    ]) {
        it(`with ${how} gives a PNG of the screen at its own size`, async () => {
            const expected = native().shots[1];
            await withPage(pageAddress(site.server.origin, { file: join(fixtures, "mode13.dat") }), async (page) => {
                await untilKeyWait(page, 1);
                await press(page, "G");
                await untilKeyWait(page, 2);
                const saved = await savedPicture(page, () => save(page));
                assert.deepEqual(saved, {
                    name: "molven.png", width: expected.width, height: expected.height, digest: pngDigest(expected),
                });
                assert.equal(await page.evaluate(() => window.molven.waits), 2, "the program had no key of it");
            });
        });
    }
});

describe("keys", () => {
    it("leaves to the browser the keys that the program has no use for", async () => {
        await withPage(pageAddress(site.server.origin, { file: exampleFile }), async (page) => {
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

// A stand-in for the browser's audio that records the oscillators the page
// schedules, on the page's clock.
function recordAudio() {
    const scheduled = (window.scheduledTones = []);
    window.AudioContext = class {
        get currentTime() {
            return performance.now() / 1000;
        }
        get destination() {
            return {};
        }
        createGain() {
            return { gain: { value: 1 }, connect() {} };
        }
        createOscillator() {
            const tone = { type: "sine", frequency: { value: 0 }, connect() {} };
            tone.start = (at) => (tone.startAt = at);
            tone.stop = (at) => (tone.stopAt = tone.stopAt ?? at);
            scheduled.push(tone);
            return tone;
        }
    };
}

const scheduledTones = (page) => page.evaluate(() => window.scheduledTones.map((tone) =>
    ({ type: tone.type, frequency: tone.frequency.value, startAt: tone.startAt, seconds: tone.stopAt - tone.startAt })));

describe("sound", () => {
    const playerStep = 2048 / 1193180;

    it("plays the chart's tones as square waves of their length, one after the other", async () => {
        const page = await site.browser.newPage();
        try {
            await page.evaluateOnNewDocument(recordAudio);
            await page.goto(pageAddress(site.server.origin, { file: exampleFile }));
            await untilKeyWait(page, 1);
            await page.evaluate(() => {
                const screen = document.getElementById("screen");
                for (let i = 0; i < 2; ++i)
                    screen.dispatchEvent(new KeyboardEvent("keydown", { code: "KeyQ", key: "Q", shiftKey: true, bubbles: true }));
            });
            // The second key is taken from the queue: no wait between them.
            await page.waitForFunction(() => window.molven.waiting && window.molven.events.length === 6);
            const events = await pageEvents(page);
            assert.deepEqual(events.filter((line) => line.startsWith("tone")), ["tone 500 16", "tone 500 16"]);
            const tones = await scheduledTones(page);
            assert.equal(tones.length, 2);
            for (const tone of tones) {
                assert.equal(tone.type, "square");
                assert.equal(tone.frequency, 500);
                assert.ok(Math.abs(tone.seconds - 16 * playerStep) < 1e-6, `${tone.seconds} s`);
            }
            // The program waits for a tone before it queues the next.
            assert.ok(tones[1].startAt >= tones[0].startAt + 16 * playerStep - 1e-6, `one after the other: ${JSON.stringify(tones)}`);
        } finally {
            await page.close();
        }
    });

    it("rings the bell at 800 Hz for a quarter of a second", async () => {
        const page = await site.browser.newPage();
        try {
            await page.evaluateOnNewDocument(recordAudio);
            await page.goto(pageAddress(site.server.origin, { keys: "  nosuch" }));
            await untilKeyWait(page, 1);
            await press(page, "Enter");
            await page.waitForFunction(() => window.molven.events.includes("bell") && window.molven.waiting);
            const tones = await scheduledTones(page);
            assert.deepEqual(tones.map(({ type, frequency, seconds }) => ({ type, frequency, seconds: seconds.toFixed(6) })),
                [{ type: "square", frequency: 800, seconds: "0.250000" }]);
        } finally {
            await page.close();
        }
    });

    it("makes no sound before the first key press", async () => {
        const page = await site.browser.newPage();
        try {
            await page.evaluateOnNewDocument(recordAudio);
            await page.goto(pageAddress(site.server.origin, { file: exampleFile, keys: "Q" }));
            await untilKeyWait(page, 1);
            assert.ok((await pageEvents(page)).includes("tone 500 16"));
            assert.deepEqual(await scheduledTones(page), []);
        } finally {
            await page.close();
        }
    });
});

describe("blinking", () => {
    it("shows the prompt's cursor in a layer that blinks by the page's style alone", async () => {
        const native = nativeShots({ keys: "  " });
        const address = pageAddress(site.server.origin, {}).replace("still=1", "still=0");
        await withPage(address, async (page) => {
            await untilKeyWait(page, 1);
            await press(page, " ");
            await press(page, " ");
            await untilKeyWait(page, 3);
            const layers = await page.evaluate(() => [...document.querySelectorAll(".blink-layer")].map((layer) =>
                layer.hidden ? { id: layer.id, shown: false } : {
                    id: layer.id, shown: true, animation: getComputedStyle(layer).animationName,
                    period: getComputedStyle(layer).animationDuration, size: [layer.width, layer.height],
                }));
            // Nothing of the prompt's text blinks; its cursor, a text cell, every two phases of 133 ms.
            assert.deepEqual(layers, [
                { id: "text-blink", shown: false },
                // Its cell of 9 x 16 at 720 x 540 (the screen at 1x): 9 x 21.6 and the rows its edges blend.
                { id: "cursor", shown: true, animation: "first-phase", period: "0.266s", size: [9, 22] },
            ]);
            // The canvas with the cursor's layer over it is the shot, which shows the cursor.
            const withCursor = await canvasPicture(page, "with layers");
            assert.deepEqual([withCursor.width, withCursor.height], [native.shots[2].width, native.shots[2].height]);
            assert.equal(withCursor.digest, pngDigest(native.shots[2]));
            assert.notEqual((await canvasPicture(page)).digest, pngDigest(native.shots[2]), "the canvas has no cursor");
        });
    });
});

describe("idle", () => {
    for (const [where, options, presses, waits] of [
        ["the chart waits for a key", { file: exampleFile }, ["G"], 2],
        ["the prompt waits for a key, its cursor blinking", {}, [" ", " ", "a"], 4],
    ]) {
        it(`runs no timer and asks for no animation frame while ${where}`, async () => {
            const page = await site.browser.newPage();
            try {
                await page.evaluateOnNewDocument(countPendingCallbacks);
                await page.goto(pageAddress(site.server.origin, options).replace("still=1", "still=0"));
                await untilKeyWait(page, 1);
                for (const key of presses) await press(page, key);
                await untilKeyWait(page, waits);
                await new Promise((done) => setTimeout(done, 300));
                const pending = await page.evaluate(() => ({
                    timers: window.pendingCallbacks.timers.size, frames: window.pendingCallbacks.frames.size,
                    waits: window.molven.waits,
                }));
                assert.deepEqual(pending, { timers: 0, frames: 0, waits });
            } finally {
                await page.close();
            }
        });
    }
});

// Keeps count of the page's timers and animation frames that are still to come.
function countPendingCallbacks() {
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
}
