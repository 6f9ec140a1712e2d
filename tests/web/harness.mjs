// What the browser tests share: the site served on 127.0.0.1, the system's
// Chromium driven by puppeteer-core, the native program's headless shots of
// the same keys, and pixel comparisons of the page's canvas with them.
import { execFileSync } from "node:child_process";
import { createHash } from "node:crypto";
import { copyFileSync, mkdtempSync, readFileSync, readdirSync, rmSync, statSync } from "node:fs";
import { createServer } from "node:http";
import { tmpdir } from "node:os";
import { basename, extname, join, normalize, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { PNG } from "pngjs";
import puppeteer from "puppeteer-core";
import { after, before } from "node:test";

export const repository = resolve(fileURLToPath(new URL("../..", import.meta.url)));
export const siteDir = process.env.MOLVEN_SITE || join(repository, "build-web/site");
export const nativeProgram = process.env.MOLVEN_BINARY || join(repository, "build/molven");
export const fixtures = join(repository, "tests/web/fixtures");
export const examplesFolder = join(repository, "examples");
export const exampleFile = join(examplesFolder, "cashin.dat");
// Every example the site is built with.
export const exampleNames = () => readdirSync(examplesFolder).filter((name) => name.endsWith(".dat")).sort();

const contentTypes = {
    ".html": "text/html", ".js": "text/javascript", ".mjs": "text/javascript", ".css": "text/css",
    ".wasm": "application/wasm", ".png": "image/png", ".webmanifest": "application/manifest+json",
};

// Serves the site and, under /fixtures/, the tests' data files (or those of
// another folder).
export async function serveSite({ dataFolder = fixtures } = {}) {
    // Long enough for a keys parameter of a few hundred thousand keys.
    const server = createServer({ maxHeaderSize: 4 << 20 }, (request, response) => {
        const path = decodeURIComponent(new URL(request.url, "http://x").pathname);
        const [root, rest] = path.startsWith("/fixtures/") ? [dataFolder, path.slice(10)] : [siteDir, path.slice(1)];
        const file = normalize(join(root, rest || "index.html"));
        if (!file.startsWith(root) || !statSync(file, { throwIfNoEntry: false })?.isFile()) {
            response.writeHead(404).end();
            return;
        }
        response.writeHead(200, { "content-type": contentTypes[extname(file)] || "application/octet-stream" });
        response.end(readFileSync(file));
    });
    await new Promise((done) => server.listen(0, "127.0.0.1", done));
    return {
        origin: `http://127.0.0.1:${server.address().port}`,
        // Open connections too, so that a browser cannot go on using one.
        close: () => {
            server.close();
            server.closeAllConnections();
        },
    };
}

export function chromiumPath() {
    if (process.env.CHROMIUM) return process.env.CHROMIUM;
    for (const folder of (process.env.PATH || "").split(":")) {
        for (const name of ["chromium", "chromium-browser"]) {
            const candidate = join(folder, name);
            if (statSync(candidate, { throwIfNoEntry: false })?.isFile()) return candidate;
        }
    }
    return "/usr/bin/chromium";
}

export async function launchBrowser() {
    const profile = mkdtempSync(join(tmpdir(), "molven-chromium-"));
    const args = [
        "--headless", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
        "--disable-component-update", "--disable-sync", `--user-data-dir=${profile}`,
        "--autoplay-policy=no-user-gesture-required",
    ];
    // Chromium refuses to start as root with its sandbox on.
    if (process.getuid?.() === 0) args.push("--no-sandbox");
    const browser = await puppeteer.launch({ executablePath: chromiumPath(), headless: true, args, pipe: true });
    const close = browser.close.bind(browser);
    browser.close = async () => {
        await close();
        rmSync(profile, { recursive: true, force: true });
    };
    return browser;
}

// The native program run headless on the same keys, in a folder that holds
// what the page's folder holds (the examples, and the run's file): its
// shots' pixels and events.log.
export function nativeShots({ display, keys, file }) {
    const folder = mkdtempSync(join(tmpdir(), "molven-native-"));
    try {
        for (const name of exampleNames()) copyFileSync(join(examplesFolder, name), join(folder, name));
        if (file) copyFileSync(file, join(folder, basename(file)));
        const shotsFolder = join(folder, "shots");
        const words = ["--headless", "--shots", shotsFolder];
        if (display) words.push("--display", display);
        if (keys) words.push("--keys", keys);
        if (file) words.push("--", basename(file));
        execFileSync(nativeProgram, words, { cwd: folder, stdio: ["ignore", "ignore", "inherit"] });
        const shots = readdirSync(shotsFolder).filter((name) => name.endsWith(".png")).sort()
            .map((name) => PNG.sync.read(readFileSync(join(shotsFolder, name))));
        const events = readFileSync(join(shotsFolder, "events.log"), "utf8").split("\n").filter((line) => line !== "");
        return { shots, events };
    } finally {
        rmSync(folder, { recursive: true, force: true });
    }
}

// Where the page finds a data file of the tests.
export function siteAddress(file) {
    return resolve(file).startsWith(examplesFolder + "/") ? "/" + basename(file) : "/fixtures/" + basename(file);
}

export function digest(width, height, rgba) {
    return createHash("sha256").update(`${width}x${height}:`).update(rgba).digest("hex");
}

// The screen the canvas shows, at its own size (or a kept shot, by its
// index; or "with layers": the screen with the blink layers that are shown
// drawn over it, each as it looks in its visible phase) as width, height
// and a digest of its RGBA pixels. (The canvas itself holds it scaled to
// its size in device pixels: see presentation.test.mjs.)
export async function canvasPicture(page, source = "canvas") {
    return page.evaluate(async (source) => {
        let picture;
        if (typeof source === "number") picture = window.molven.shot(source);
        else picture = window.molven.screenPicture(source === "with layers");
        const bytes = new Uint8Array(picture.data.buffer);
        const header = new TextEncoder().encode(`${picture.width}x${picture.height}:`);
        const all = new Uint8Array(header.length + bytes.length);
        all.set(header);
        all.set(bytes, header.length);
        const hash = await crypto.subtle.digest("SHA-256", all);
        return {
            width: picture.width, height: picture.height,
            digest: [...new Uint8Array(hash)].map((b) => b.toString(16).padStart(2, "0")).join(""),
        };
    }, source);
}

export function pngDigest(png) {
    return digest(png.width, png.height, png.data);
}

// Waits until the program waits for key number `count` of its run.
export async function untilKeyWait(page, count) {
    await page.waitForFunction((n) => window.molven.waiting && window.molven.waits >= n, { timeout: 10000 }, count);
}

export async function untilRunEnds(page) {
    await page.waitForFunction(() => window.molven.status !== null, { timeout: 10000 });
}

// The keys of a --keys text as key presses on the page: characters, the
// few {Name}s the tests use, and {Ctrl-X} and {Alt-X} for letters.
const namedKeys = {
    enter: "Enter", esc: "Escape", backspace: "Backspace", tab: "Tab", f1: "F1", left: "ArrowLeft",
    right: "ArrowRight", home: "Home", end: "End", ins: "Insert", del: "Delete",
};

export function keyPresses(keyText) {
    const presses = [];
    for (let i = 0; i < keyText.length; ++i) {
        if (keyText[i] === "{" && keyText[i + 1] !== "{") {
            const close = keyText.indexOf("}", i);
            const word = keyText.slice(i + 1, close).toLowerCase();
            const held = /^(ctrl|alt)-([a-z])$/.exec(word);
            const name = held ? [held[1] === "ctrl" ? "Control" : "Alt", "Key" + held[2].toUpperCase()] : namedKeys[word];
            if (!name) throw new Error(`no key press for ${keyText.slice(i, close + 1)}`);
            presses.push(name);
            i = close;
        } else {
            if (keyText[i] === "{") ++i;
            presses.push(keyText[i]);
        }
    }
    return presses;
}

// A key, or [modifier, key] for a key pressed with a modifier held.
export async function press(page, key) {
    if (Array.isArray(key)) {
        await page.keyboard.down(key[0]);
        await page.keyboard.press(key[1]);
        await page.keyboard.up(key[0]);
        return;
    }
    const shifted = /^[A-Z]$/.test(key);
    if (shifted) await page.keyboard.down("Shift");
    await page.keyboard.press(key);
    if (shifted) await page.keyboard.up("Shift");
}

export function pageAddress(origin, { display, keys, file, shots }) {
    const params = new URLSearchParams({ still: "1" });
    if (display) params.set("display", display);
    if (file) params.set("file", siteAddress(file));
    if (keys) params.set("keys", keys);
    if (shots) params.set("shots", "1");
    return `${origin}/?${params}`;
}

export const pageEvents = (page) => page.evaluate(() => window.molven.events);

// The site served and a browser started before the tests of the file that
// calls it, both closed after them: `site.server`, `site.browser`, and
// `site.withPage(address, body)`.
export function siteForTheseTests() {
    const site = {};
    before(async () => {
        site.server = await serveSite();
        site.browser = await launchBrowser();
    });
    after(async () => {
        await site.browser?.close();
        site.server?.close();
    });
    // A new page at the address for `body`, closed after it.
    site.withPage = async (address, body) => {
        const page = await site.browser.newPage();
        try {
            await page.goto(address);
            await body(page);
        } finally {
            await page.close();
        }
    };
    return site;
}
