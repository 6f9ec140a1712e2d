// The keys parameter with shots=1 over a long run: the program keeps its
// shots itself, the canvas is never read back for them, and the page keeps
// taking events while the keys are worked through.
import assert from "node:assert/strict";
import { describe, it } from "node:test";

import { canvasPicture, exampleFile, nativeShots, pngDigest, siteForTheseTests } from "./harness.mjs";

const site = siteForTheseTests();

// Counts the canvas read-backs, and the turns of the page's event loop that
// came while the program worked through its keys (a timer that sets itself
// again at once runs only when the program lets the page run).
function watchThePage() {
    const watch = (window.watch = { readBacks: 0, turnsWhileRunning: 0 });
    const readBack = CanvasRenderingContext2D.prototype.getImageData;
    CanvasRenderingContext2D.prototype.getImageData = function (...area) {
        watch.readBacks += 1;
        return readBack.apply(this, area);
    };
    const turn = () => {
        if (window.molven?.running && window.molven.waits === 0) watch.turnsWhileRunning += 1;
        setTimeout(turn, 0);
    };
    setTimeout(turn, 0);
}

describe("shots of a long run", () => {
    it("are kept without reading the canvas back, while the page goes on answering", async () => {
        const count = 20000;
        const page = await site.browser.newPage();
        try {
            await page.evaluateOnNewDocument(watchThePage);
            await page.goto(`${site.server.origin}/?still=1&shots=1&file=cashin.dat&keys=${"1".repeat(count)}`);
            await page.waitForFunction(() => window.molven.waiting, { timeout: 120000, polling: 200 });
            const seen = await page.evaluate(() => ({ ...window.watch, shots: window.molven.shotCount }));
            assert.equal(seen.readBacks, 0, "no canvas read back for a shot");
            assert.ok(seen.turnsWhileRunning > 0, "the page took events while the keys were worked through");
            assert.equal(seen.shots, count + 1);
            // Key 1 hides the first year and shows it again, by turns; from the
            // second key on, the screens repeat those after one and two keys
            // (the pixels of other lines that the hidden line erased stay erased).
            const native = nativeShots({ file: exampleFile, keys: "11" });
            for (const [index, expected] of [[0, 0], [1, 1], [2, 2], [count - 1, 1], [count, 2]]) {
                const picture = await canvasPicture(page, index);
                assert.equal(picture.digest, pngDigest(native.shots[expected]), `shot ${index + 1}`);
            }
        } finally {
            await page.close();
        }
    });
});
