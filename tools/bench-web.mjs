// The figures of tools/bench-web.sh: node tools/bench-web.mjs DATA_FOLDER REPETITIONS,
// where DATA_FOLDER holds largest.dat. Uses the browser tests' harness.
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { gzipSync } from "node:zlib";

import { launchBrowser, serveSite, siteDir, untilKeyWait } from "../tests/web/harness.mjs";

const [dataFolder, repetitionsText] = process.argv.slice(2);
const repetitions = Number(repetitionsText || 15);

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const ms = (value) => `${value.toFixed(1)} ms`;

async function firstChartFrames(browser, origin) {
    const times = [];
    for (let run = 0; run < repetitions; ++run) {
        const page = await browser.newPage();
        await page.goto(`${origin}/?file=/cashin.dat`);
        await untilKeyWait(page, 1);
        times.push(await page.evaluate(() => window.molven.firstWaitTime));
        await page.close();
    }
    return times;
}

// Each time: S pressed, until the canvas has the redrawn chart, and until
// the next frame the browser paints.
async function redrawTimes(browser, origin) {
    const page = await browser.newPage();
    await page.goto(`${origin}/?file=/fixtures/largest.dat`);
    await untilKeyWait(page, 1);
    const times = { canvas: [], frame: [] };
    for (let run = 0; run < repetitions; ++run) {
        const { canvas, frame } = await page.evaluate(async () => {
            const molven = window.molven;
            const waits = molven.waits;
            const start = performance.now();
            document.getElementById("screen").dispatchEvent(new KeyboardEvent("keydown",
                { code: "KeyS", key: "S", shiftKey: true, bubbles: true, cancelable: true }));
            while (molven.waits === waits) await new Promise((resolve) => setTimeout(resolve, 0));
            const canvasTime = molven.lastFrameTime - start;
            const painted = await new Promise((resolve) => requestAnimationFrame(resolve));
            return { canvas: canvasTime, frame: Math.max(painted, performance.now()) - start };
        });
        times.canvas.push(canvas);
        times.frame.push(frame);
    }
    await page.close();
    return times;
}

// A shots=1 run of 200,000 start keys on the example: until the program
// waits for a key, and the longest the page went without taking an event
// (a timer set again at once).
async function longShotsRun(browser, origin) {
    const page = await browser.newPage();
    await page.evaluateOnNewDocument(() => {
        const seen = (window.longestTurn = { longest: 0, last: performance.now() });
        const turn = () => {
            const now = performance.now();
            seen.longest = Math.max(seen.longest, now - seen.last);
            seen.last = now;
            setTimeout(turn, 0);
        };
        setTimeout(turn, 0);
    });
    const start = Date.now();
    await page.goto(`${origin}/?shots=1&file=/cashin.dat&keys=${"1".repeat(200000)}`);
    await page.waitForFunction(() => window.molven.waiting, { timeout: 600000, polling: 500 });
    const total = Date.now() - start;
    const longest = await page.evaluate(() => window.longestTurn.longest);
    await page.close();
    return { total, longest };
}

function gzippedSizes() {
    const files = ["molven.wasm", "molven.js", "molven-page.js", "start-panel.js", "display-menu.js"];
    return Object.fromEntries(files.map((name) => [name, gzipSync(readFileSync(join(siteDir, name)), { level: 9 }).length]));
}

const server = await serveSite({ dataFolder });
const browser = await launchBrowser();
try {
    const first = await firstChartFrames(browser, server.origin);
    console.log(`navigation to the first chart frame (example): median ${ms(median(first))} of ${repetitions}` +
        ` (the first, cold: ${ms(first[0])})    target 500 ms`);
    const redraw = await redrawTimes(browser, server.origin);
    console.log(`S on the largest chart, key event to canvas updated: median ${ms(median(redraw.canvas))}` +
        ` of ${repetitions} (to the next animation frame: ${ms(median(redraw.frame))})    target 16 ms`);
    const long = await longShotsRun(browser, server.origin);
    console.log(`shots=1 with 200,000 keys: ${(long.total / 1000).toFixed(1)} s to the last key's wait, ` +
        `the page at most ${ms(long.longest)} without taking an event    target 250 ms`);
    const sizes = gzippedSizes();
    const total = Object.values(sizes).reduce((a, b) => a + b, 0);
    const parts = Object.entries(sizes).map(([name, size]) => `${name} ${(size / 1024).toFixed(1)}`).join(", ");
    console.log(`gzipped: ${(total / 1024).toFixed(1)} KB (${parts})    target 400 KB`);
} finally {
    await browser.close();
    server.close();
}
