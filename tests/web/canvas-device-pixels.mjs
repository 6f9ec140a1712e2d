// The canvas as the screen shows it, device pixel for device pixel: for each
// device-pixel ratio and page size asked for, the page is opened on a run,
// and when the run first waits for a key the page's screenshot (taken at
// the device's pixels) is cut to the canvas and written as a PNG, with the
// canvas's place in device pixels beside it. The end-to-end tests compare
// these pictures with the headless shots scaled by the program's scaler.
//
//   node canvas-device-pixels.mjs OUTDIR JSON
//
// JSON: {"file": path or absent, "display": class or absent, "keys": text,
//        "layers": true to show what blinks (the cursor) in its visible
//        phase instead of the still picture,
//        "cases": [{"ratio": 1.25, "viewport": [1100, 900]}, ...]}; a case
// may add "then": {"ratio", "viewport"}, which the page is given once the
// run waits, the picture taken when the page has drawn it again.
// Writes OUTDIR/N.png and OUTDIR/N.json ({"ratio", "left", "top", "width",
// "height"}: the canvas's corner and the screen's size on it in device
// pixels; "canvasWidth", "canvasHeight": the canvas's own size, and
// "onPageWidth", "onPageHeight": the device pixels it covers).
import { mkdirSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { PNG } from "pngjs";

import { launchBrowser, pageAddress, serveSite, untilKeyWait } from "./harness.mjs";

const [outDir, request] = process.argv.slice(2);
const { file, display, keys = "", layers = false, cases } = JSON.parse(request);
mkdirSync(outDir, { recursive: true });

const server = await serveSite();
const browser = await launchBrowser();
try {
    for (const [index, { ratio, viewport, then }] of cases.entries()) {
        const page = await browser.newPage();
        try {
            await page.setViewport({ width: viewport[0], height: viewport[1], deviceScaleFactor: ratio });
            const address = pageAddress(server.origin, { file, display, keys });
            await page.goto(layers ? address.replace("still=1", "still=0") : address);
            await untilKeyWait(page, 1);
            // The blink layers that are shown, held in their visible phase.
            if (layers) await page.addStyleTag({ content: ".blink-layer { animation: none !important; opacity: 1 !important; }" });
            if (then) {
                // The page resized, or moved to a screen of another ratio, while the program waits.
                const frames = await page.evaluate(() => window.molven.frames);
                await page.setViewport({ width: then.viewport[0], height: then.viewport[1], deviceScaleFactor: then.ratio });
                await page.waitForFunction((n) => window.molven.frames > n, { timeout: 10000 }, frames);
            }
            // Two frames, so that what the page drew last is on the screen.
            await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
            const place = await page.$eval("#screen", (canvas) => {
                const box = canvas.getBoundingClientRect();
                const ratio = window.devicePixelRatio;
                const shown = window.molven.shownSize;
                return { ratio, left: box.left * ratio, top: box.top * ratio, width: shown.width, height: shown.height,
                         canvasWidth: canvas.width, canvasHeight: canvas.height,
                         onPageWidth: box.width * ratio, onPageHeight: box.height * ratio };
            });
            const shot = PNG.sync.read(Buffer.from(await page.screenshot({ type: "png" })));
            const left = Math.round(place.left), top = Math.round(place.top);
            const cut = new PNG({ width: place.width, height: place.height });
            PNG.bitblt(shot, cut, left, top, place.width, place.height, 0, 0);
            writeFileSync(join(outDir, `${index}.png`), PNG.sync.write(cut));
            writeFileSync(join(outDir, `${index}.json`), JSON.stringify({ ...place, screenshot: [shot.width, shot.height] }));
        } finally {
            await page.close();
        }
    }
} finally {
    await browser.close();
    server.close();
}
