// What the page tells beside its picture: the point under the pointer in
// the bar and the canvas's title, the text screens in a live region, and the
// chart's values as a table in the accessibility tree.
import assert from "node:assert/strict";
import { describe, it } from "node:test";
import { readFileSync } from "node:fs";

import { exampleFile, pageAddress, press, siteForTheseTests, untilKeyWait } from "./harness.mjs";

const site = siteForTheseTests();
const withPage = (address, body) => site.withPage(address, body);

// The example's values, year by year, as its file holds them.
function exampleValues() {
    const fields = readFileSync(exampleFile, "latin1").split(/[\s,]+/).filter((field) => field !== "");
    const points = Number(fields[1]), first = Number(fields[2]), last = Number(fields[3]);
    const numbers = fields.slice(fields.findIndex((field) => field.endsWith('"')) + 1).map(Number);
    const years = new Map();
    for (let year = first; year <= last; ++year) {
        const start = (year - first) * points;
        years.set(year, numbers.slice(start, start + points));
    }
    return years;
}

// The window of the example in mode 9 (640 x 350): x from 0 to 12 points
// across, y from one Tick (2) below MinVal (-21) to one above MaxVal (24),
// each mapped with the single-precision scale and rounded.
const mode9Pixel = (point, value) => ({
    x: Math.round(point * Math.fround(639 / 12)),
    y: Math.round((26 - value) * Math.fround(349 / 49)),
});

// Moves the pointer onto the centre of a pixel of the screen.
async function pointAt(page, { x, y }) {
    const box = await page.$eval("#screen", (canvas) => {
        const r = canvas.getBoundingClientRect();
        return { left: r.left, top: r.top, width: r.width, height: r.height };
    });
    await page.mouse.move(box.left + ((x + 0.5) * box.width) / 640, box.top + ((y + 0.5) * box.height) / 350);
}

const barAndTitle = (page) =>
    page.evaluate(() => [document.getElementById("readout").textContent, document.getElementById("screen").title]);

describe("the readout", () => {
    it("names the point under the pointer in the bar and the title, and a click copies it", async () => {
        await withPage(pageAddress(site.server.origin, { file: exampleFile }), async (page) => {
            await untilKeyWait(page, 1);
            await pointAt(page, mode9Pixel(5, 5));
            assert.deepEqual(await barAndTitle(page), ["87, point 5: 5", "87, point 5: 5"]);
            await pointAt(page, mode9Pixel(9, -21));
            assert.deepEqual(await barAndTitle(page), ["88, point 9: -21", "88, point 9: -21"]);
            await page.mouse.down();
            await page.mouse.up();
            assert.equal(await page.evaluate(() => window.molven.copied), "88, point 9: -21");
            assert.equal(await page.$eval("#status", (status) => status.textContent), "Copied: 88, point 9: -21");
            // Between the points, far from any of them.
            await pointAt(page, { x: 300, y: 320 });
            assert.deepEqual(await barAndTitle(page), ["", ""]);
        });
    });

    it("leaves a hidden year out and says nothing once the chart is gone", async () => {
        await withPage(pageAddress(site.server.origin, { file: exampleFile }), async (page) => {
            await untilKeyWait(page, 1);
            await press(page, "2");
            await untilKeyWait(page, 2);
            await pointAt(page, mode9Pixel(9, -21));
            assert.deepEqual(await barAndTitle(page), ["", ""]);
            await press(page, "H");
            await untilKeyWait(page, 3);
            await pointAt(page, mode9Pixel(5, 5));
            assert.deepEqual(await barAndTitle(page), ["", ""]);
        });
    });
});

describe("what a screen reader is given", () => {
    it("reads each help page in the live region as it is shown", async () => {
        await withPage(pageAddress(site.server.origin, { file: exampleFile }), async (page) => {
            await untilKeyWait(page, 1);
            const region = () => page.$eval("#screen-text", (r) => [r.getAttribute("aria-live"), r.textContent]);
            await press(page, "H");
            await untilKeyWait(page, 2);
            const [politeness, firstPage] = await region();
            assert.equal(politeness, "polite");
            assert.match(firstPage, /Use -999 for unknown values\./);
            assert.match(firstPage, /Example: {3}9, 12, 87, 88, "Cash In"/);
            await press(page, " ");
            await untilKeyWait(page, 3);
            const [, secondPage] = await region();
            assert.notEqual(secondPage, firstPage);
            assert.ok(secondPage.length > 0);
        });
    });

    it("reads the prompt as it appears, not with every key typed, a name not found and the closing screen", async () => {
        // No file: the help pages come first, then the prompt.
        await withPage(pageAddress(site.server.origin, {}), async (page) => {
            await untilKeyWait(page, 1);
            const region = () => page.$eval("#screen-text", (r) => r.textContent);
            const changes = () => page.evaluate(() => window.regionChanges.length);
            await page.evaluate(() => {
                const live = document.getElementById("screen-text");
                window.regionChanges = [];
                new MutationObserver(() => window.regionChanges.push(live.textContent))
                    .observe(live, { childList: true, characterData: true, subtree: true });
            });
            await press(page, " ");
            await untilKeyWait(page, 2);
            await press(page, " ");
            await untilKeyWait(page, 3);
            assert.match(await region(), /Enter data file name \(Press ENTER to end\) :/);
            const atPrompt = await changes();
            await press(page, "X");
            await untilKeyWait(page, 4);
            await press(page, "Y");
            await untilKeyWait(page, 5);
            assert.equal(await changes(), atPrompt);
            // A name that is not found: the line that says so and the prompt again.
            await press(page, "Enter");
            await untilKeyWait(page, 6);
            assert.match(await region(), /XY was not found/);
            await press(page, "Enter");
            await page.waitForFunction(() => window.molven.status !== null, { timeout: 10000 });
            assert.match(await region(), /MOLVEN {2}by the MOLVEN team/);
        });
    });

    it("reads the error screen of a file whose mode cannot be set", async () => {
        const file = exampleFile.replace("cashin.dat", "error-screen.dat");
        await withPage(pageAddress(site.server.origin, { file }), async (page) => {
            await untilKeyWait(page, 1);
            const text = await page.$eval("#screen-text", (r) => r.textContent);
            assert.match(text, /ERROR {3}ERROR {3}ERROR/);
            assert.match(text, /The most probable cause of error is that the screen mode in your/);
            assert.equal(await page.$eval("#chart-values", (t) => t.hidden), true);
        });
    });

    it("finds the chart's values as a table of years by points, and keys still work away from the canvas", async () => {
        await withPage(pageAddress(site.server.origin, { file: exampleFile }), async (page) => {
            await untilKeyWait(page, 1);
            const tableRows = async () => {
                const tree = await page.accessibility.snapshot({ interestingOnly: false });
                const find = (node, role) =>
                    node.role === role ? node : (node.children || []).map((c) => find(c, role)).find(Boolean);
                const table = find(tree, "table");
                if (!table) return null;
                const rows = [];
                const walk = (node) => {
                    if (node.role === "row") rows.push((node.children || []).map((cell) => cell.name));
                    else (node.children || []).forEach(walk);
                };
                walk(table);
                return rows;
            };
            const years = exampleValues();
            const points = years.get(87).length;
            const header = ["Year", ...Array.from({ length: points }, (_, i) => `Point ${i + 1}`)];
            const row = (year) => [String(year), ...years.get(year).map((v) => (v === -999 ? "no value" : String(v)))];
            assert.deepEqual(await tableRows(), [header, row(87), row(88)]);

            // Out of sight: the table lies in a box of one pixel, clipped away.
            const box = await page.$eval("#chart-values", (t) => {
                const r = t.parentElement.getBoundingClientRect();
                return [r.width, r.height, getComputedStyle(t.parentElement).clipPath];
            });
            assert.deepEqual(box, [1, 1, "inset(50%)"]);

            await page.evaluate(() => document.activeElement?.blur());
            await press(page, "1");
            await untilKeyWait(page, 2);
            assert.deepEqual(await tableRows(), [header, row(88)]);
            await press(page, "H");
            await untilKeyWait(page, 3);
            assert.equal(await tableRows(), null);
        });
    });
});
