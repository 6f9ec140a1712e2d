// The site as a whole: the gallery's cards, the site served from the
// browser's keeping once visited, and the manifest that makes it an app.
import assert from "node:assert/strict";
import { after, before, describe, it } from "node:test";
import { join } from "node:path";
import { PNG } from "pngjs";

import {
    canvasPicture, exampleFile, exampleNames, examplesFolder, launchBrowser, nativeShots, pngDigest, serveSite,
    untilKeyWait,
} from "./harness.mjs";

let browser;
before(async () => {
    browser = await launchBrowser();
});
after(async () => {
    await browser?.close();
});

async function assertCanvasIs(page, png, what) {
    const picture = await canvasPicture(page);
    assert.deepEqual([picture.width, picture.height, picture.digest], [png.width, png.height, pngDigest(png)], what);
}

async function fetchPng(page, address) {
    const { status, type, bytes } = await page.evaluate(async (address) => {
        const response = await fetch(address);
        return { status: response.status, type: response.headers.get("content-type"),
            bytes: [...new Uint8Array(await response.arrayBuffer())] };
    }, address);
    assert.equal(status, 200, `${address} is served`);
    assert.equal(type, "image/png", `${address} is a PNG`);
    return PNG.sync.read(Buffer.from(bytes));
}

describe("the gallery", () => {
    let server;
    before(async () => (server = await serveSite()));
    after(() => server.close());

    it("has one card per example, each pictured as the native program shows it on the card's display", async () => {
        const page = await browser.newPage();
        try {
            await page.goto(`${server.origin}/gallery.html`);
            const cards = await page.$$eval(".card a", (links) => links.map((link) => ({
                file: link.dataset.file, display: link.dataset.display, href: link.getAttribute("href"),
                picture: link.querySelector("img").getAttribute("src"), heading: link.querySelector("h2").textContent,
            })));
            assert.deepEqual(cards.map((card) => card.file), exampleNames());
            for (const card of cards) {
                const native = nativeShots({ file: join(examplesFolder, card.file), display: card.display });
                const picture = await fetchPng(page, card.picture);
                assert.equal(pngDigest(picture), pngDigest(native.shots[0]), `${card.file}: its picture`);
                assert.ok(card.heading.length > 0, `${card.file}: a heading`);
            }
        } finally {
            await page.close();
        }
    });

    it("opens each card's example on the live page, as the headless shot shows it", async () => {
        const page = await browser.newPage();
        try {
            await page.goto(`${server.origin}/gallery.html`);
            const count = await page.$$eval(".card a", (links) => links.length);
            for (let index = 0; index < count; ++index) {
                await page.goto(`${server.origin}/gallery.html`);
                const card = await page.$$eval(".card a", (links, index) =>
                    ({ file: links[index].dataset.file, display: links[index].dataset.display }), index);
                await Promise.all([page.waitForNavigation(), page.click(`.card a[data-file="${card.file}"]`)]);
                const address = new URL(page.url());
                assert.equal(address.searchParams.get("file"), card.file);
                assert.equal(address.searchParams.get("display") || "vga", card.display);
                // The same address with the pictures held still, as the shots are.
                address.searchParams.set("still", "1");
                await page.goto(address.toString());
                await untilKeyWait(page, 1);
                const native = nativeShots({ file: join(examplesFolder, card.file), display: card.display });
                await assertCanvasIs(page, native.shots[0], `${card.file} on ${card.display}`);
                assert.deepEqual(await page.evaluate(() => window.molven.events), native.events.slice(0, -2));
            }
        } finally {
            await page.close();
        }
    });
});

describe("offline", () => {
    it("serves the page, its program, the examples and the gallery with the server gone, once visited", async () => {
        const server = await serveSite();
        const address = `${server.origin}/?still=1&file=cashin.dat`;
        const page = await browser.newPage();
        try {
            await page.goto(address);
            await untilKeyWait(page, 1);
            await page.evaluate(() => navigator.serviceWorker.ready);
            await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 10000 });
            server.close();
            const gone = await page.evaluate((origin) => fetch(`${origin}/fixtures/mode1.dat`).then(() => "served", () => "failed"),
                server.origin);
            assert.equal(gone, "failed", "the server is gone");
            await page.reload();
            await untilKeyWait(page, 1);
            await assertCanvasIs(page, nativeShots({ file: exampleFile }).shots[0], "the example's chart, offline");
            await page.goto(`${server.origin}/gallery.html`);
            assert.equal(await page.$$eval(".card", (cards) => cards.length), exampleNames().length);
            const pictures = await page.$$eval(".card img", (images) => images.map((image) => image.naturalWidth));
            assert.ok(pictures.every((width) => width > 0), `every picture shown: ${pictures}`);
        } finally {
            await page.close();
            server.close();
        }
    });
});

describe("the manifest", () => {
    let server;
    before(async () => (server = await serveSite()));
    after(() => server.close());

    it("is valid, names icons that are served at their sizes, and makes the page installable", async () => {
        const page = await browser.newPage();
        try {
            await page.goto(`${server.origin}/?still=1`);
            await untilKeyWait(page, 1);
            await page.evaluate(() => navigator.serviceWorker.ready);
            const session = await page.createCDPSession();
            const { url, errors, data } = await session.send("Page.getAppManifest");
            assert.equal(url, `${server.origin}/manifest.webmanifest`);
            assert.deepEqual(errors, []);
            const manifest = JSON.parse(data);
            assert.equal(manifest.name, "MOLVEN line charts");
            assert.equal(manifest.short_name, "MOLVEN");
            assert.equal(new URL(manifest.start_url, url).href, `${server.origin}/`);
            assert.equal(manifest.display, "standalone");
            assert.ok(manifest.icons.length > 0);
            for (const icon of manifest.icons) {
                const png = await fetchPng(page, new URL(icon.src, url).href);
                assert.equal(`${png.width}x${png.height}`, icon.sizes, `${icon.src} is ${icon.sizes}`);
                assert.equal(icon.type, "image/png");
            }
            const { installabilityErrors } = await session.send("Page.getInstallabilityErrors");
            assert.deepEqual(installabilityErrors, []);
        } finally {
            await page.close();
        }
    });
});
