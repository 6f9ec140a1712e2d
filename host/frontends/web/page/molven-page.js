// The page around the program: the canvas it shows on, its key events, its
// tones, the bar (open a file, display class, save PNG, full screen), the
// start panel, and the URL parameters file, display, keys, still and shots.
// `window.molven` tells scripts and tests what the program did (events: the
// lines of events.log; with shots=1, shotCount and shot(n), the screen at
// every key request; screenPicture(): the screen at its own size, as the
// shots hold it; readout: the text the bar shows for the point under the
// pointer, copied: the last text a click copied).
"use strict";

(() => {
    const params = new URLSearchParams(location.search);
    const canvas = document.getElementById("screen");
    const blinkLayers = [document.getElementById("text-blink"), document.getElementById("cursor")];
    const context = canvas.getContext("2d", { alpha: false });
    const stage = document.getElementById("stage");
    const statusLine = document.getElementById("status");
    const readoutLine = document.getElementById("readout");
    const screenText = document.getElementById("screen-text");
    const valueTable = document.getElementById("chart-values");
    const displaySelect = document.getElementById("display-class");
    const fileInput = document.getElementById("file-input");
    const dataFolder = "/data/";
    const examplesFolder = "/examples/";

    const molven = (window.molven = {
        events: [],
        runs: 0,           // runs started since the page was loaded
        waits: 0,          // key waits of this run so far
        waiting: false,    // the program waits for a key now
        running: false,
        ended: false,      // the program ended by itself (not for a new run)
        status: null,      // molven_run's result once the run is over
        frames: 0,
        lastFrameTime: 0,  // performance.now() when the canvas last changed
        firstWaitTime: null,
    });

    // The DOM's key codes by USB HID usage, the positions the shared key
    // table takes.
    const keyPositions = (() => {
        const positions = {
            Enter: 40, Escape: 41, Backspace: 42, Tab: 43, Space: 44, Minus: 45, Equal: 46,
            BracketLeft: 47, BracketRight: 48, Backslash: 49, IntlHash: 50, Semicolon: 51, Quote: 52,
            Backquote: 53, Comma: 54, Period: 55, Slash: 56, CapsLock: 57, PrintScreen: 70,
            ScrollLock: 71, Pause: 72, Insert: 73, Home: 74, PageUp: 75, Delete: 76, End: 77,
            PageDown: 78, ArrowRight: 79, ArrowLeft: 80, ArrowDown: 81, ArrowUp: 82, NumLock: 83,
            NumpadDivide: 84, NumpadMultiply: 85, NumpadSubtract: 86, NumpadAdd: 87, NumpadEnter: 88,
            Numpad0: 98, NumpadDecimal: 99, IntlBackslash: 100,
        };
        for (let i = 0; i < 26; ++i) positions["Key" + String.fromCharCode(65 + i)] = 4 + i;
        for (let i = 1; i <= 9; ++i) positions["Digit" + i] = 29 + i;
        positions.Digit0 = 39;
        for (let i = 1; i <= 12; ++i) positions["F" + i] = 57 + i;
        for (let i = 1; i <= 9; ++i) positions["Numpad" + i] = 88 + i;
        return positions;
    })();

    const Outcome = { NotForTheProgram: 0, Taken: 1, FullscreenToggle: 2 };
    const Modifier = { Shift: 1, Ctrl: 2, LeftAlt: 4, RightAlt: 8, NumLock: 16 };

    let program = null;          // the compiled module, once loaded
    let current = null;          // the options of the run in force: display, keys, tail
    let runOver = Promise.resolve();
    let abandoning = false;
    let wakeForKey = null, wakeForTones = null;
    let image = null;
    let layoutMap = null;
    let displayTable = null;     // the program's display classes and their modes
    let openFacts = null;        // what the program says of the file of the run in force

    function say(text) {
        statusLine.textContent = text;
    }

    // ---- the canvas

    // The program draws the screen scaled to the canvas's size in device
    // pixels, and the canvas lies on whole device pixels with one of its
    // pixels on each: the browser neither stretches nor blends it. The
    // screen at its own size is kept beside it for the shots and saved
    // pictures.
    const screenBox = document.getElementById("screen-box");
    const native = { picture: null, layers: [null, null] };

    // Whether a place this many device pixels from the page's corner is on
    // a whole CSS pixel, where the browser puts what it places without
    // moving or blending it (at a ratio of 1.25 every fifth device pixel,
    // at 1.5 every third, at 2 every second).
    function exactInLayout(pixels, ratio) {
        const css = pixels / ratio;
        return Math.abs(css - Math.round(css)) < 1e-6;
    }

    // The stage's whole device pixels along one axis: [first, end), the
    // first on a whole CSS pixel.
    function devicePixels(start, length, ratio) {
        let first = Math.ceil(start * ratio - 1e-6);
        const end = Math.floor((start + length) * ratio + 1e-6);
        for (let tried = 0; tried < 64 && !exactInLayout(first, ratio); ++tried) ++first;
        return { first, end: Math.max(first, end) };
    }

    function stagePixels() {
        const ratio = window.devicePixelRatio || 1;
        const area = stage.getBoundingClientRect();
        return { ratio, across: devicePixels(area.left, area.width, ratio), down: devicePixels(area.top, area.height, ratio) };
    }

    // The fewest device pixels that make whole CSS pixels (5 at a ratio of
    // 1.25, 7 at 1.75); 1 where none up to 64 do.
    function exactStep(ratio) {
        for (let pixels = 1; pixels <= 64; ++pixels) if (exactInLayout(pixels, ratio)) return pixels;
        return 1;
    }

    // A length made a whole number of steps: the canvas and the blink
    // layers are sized so, the screen in their top left and the rest black.
    // Their CSS size is then whole CSS pixels, which the browser shows one
    // pixel on each device pixel; any other it would resample, doubling a
    // column here or there.
    function exactLength(pixels, ratio) {
        const step = exactStep(ratio);
        return Math.ceil(pixels / step) * step;
    }

    // The area the screen may take: the stage's whole device pixels, less
    // the canvas's rounding to whole steps.
    function deviceArea() {
        const { ratio, across, down } = stagePixels();
        const spare = exactStep(ratio) - 1;
        return { width: Math.max(1, across.end - across.first - spare), height: Math.max(1, down.end - down.first - spare) };
    }

    // A place for `size` pixels centred in [first, end), on a pixel the
    // layout holds exactly: the nearest such to the centre.
    function centredPlace({ first, end }, size, ratio) {
        const centre = first + Math.max(0, Math.floor((end - first - size) / 2));
        for (let away = 0; away < 64; ++away)
            for (const place of [centre - away, centre + away])
                if (place >= first && place + size <= end && exactInLayout(place, ratio)) return place;
        return first;
    }

    // A length of device pixels in CSS pixels, rounded up to the layout's
    // 64ths: never a fraction of a device pixel short, which the browser
    // would blend into the last row or column.
    function cssLength(pixels, ratio) {
        return Math.ceil((pixels / ratio) * 64 - 1e-6) / 64 + "px";
    }

    // The canvas centred in the stage, on whole device pixels.
    function placeCanvas() {
        const { ratio, across, down } = stagePixels();
        const left = centredPlace(across, canvas.width, ratio);
        const top = centredPlace(down, canvas.height, ratio);
        Object.assign(screenBox.style, { left: left / ratio + "px", top: top / ratio + "px" });
        canvas.style.width = cssLength(canvas.width, ratio);
        canvas.style.height = cssLength(canvas.height, ratio);
        for (const layer of blinkLayers) placeLayer(layer);
    }

    // A blink layer over its area of the canvas.
    function placeLayer(layer) {
        const area = layer.area;
        if (!area) return;
        const ratio = window.devicePixelRatio || 1;
        Object.assign(layer.style, {
            left: area.x / ratio + "px", top: area.y / ratio + "px",
            width: cssLength(area.width, ratio), height: cssLength(area.height, ratio),
        });
    }

    // The page's size or its device pixels changed: the program draws the
    // canvas again for them.
    function redraw() {
        if (program) program._molven_redraw();
    }

    function watchDeviceRatio() {
        const query = matchMedia(`(resolution: ${window.devicePixelRatio || 1}dppx)`);
        query.addEventListener("change", () => {
            redraw();
            watchDeviceRatio();
        }, { once: true });
    }

    // A picture the program passes: the address of its pixels' address, x,
    // y, width and height in the program's memory.
    function pictureAt(heap32, heap8, address) {
        const [rgba, x, y, width, height] = heap32.subarray(address >> 2, (address >> 2) + 5);
        return { rgba: heap8.subarray(rgba, rgba + width * height * 4), x, y, width, height };
    }

    function imageOf(picture) {
        const image = new ImageData(picture.width, picture.height);
        image.data.set(picture.rgba);
        return image;
    }

    // A layer covers its area of the canvas widened to whole steps, the
    // canvas's pixels around its own.
    function showLayer(index, phaseMs, nativePart, shown) {
        const layer = blinkLayers[index];
        const ratio = window.devicePixelRatio || 1, step = exactStep(ratio);
        const x = Math.floor(shown.x / step) * step, y = Math.floor(shown.y / step) * step;
        const width = Math.min(canvas.width - x, exactLength(shown.x + shown.width - x, ratio));
        const height = Math.min(canvas.height - y, exactLength(shown.y + shown.height - y, ratio));
        if (layer.width !== width || layer.height !== height) {
            layer.width = width;
            layer.height = height;
        }
        const layerContext = layer.getContext("2d");
        layerContext.putImageData(context.getImageData(x, y, width, height), 0, 0);
        layerContext.putImageData(imageOf(shown), shown.x - x, shown.y - y);
        layer.area = { x, y, width, height };
        native.layers[index] = { image: imageOf(nativePart), x: nativePart.x, y: nativePart.y };
        placeLayer(layer);
        // Its blinking starts when it is shown, in phase with the page's clock,
        // and runs on while it stays shown.
        if (layer.hidden) {
            layer.style.animationDuration = 2 * phaseMs + "ms";
            layer.style.animationDelay = -(performance.now() % (2 * phaseMs)) + "ms";
            layer.hidden = false;
        }
    }

    function hideLayer(index) {
        blinkLayers[index].hidden = true;
        native.layers[index] = null;
    }

    function show(nativePicture, shown) {
        const ratio = window.devicePixelRatio || 1;
        const width = exactLength(shown.width, ratio), height = exactLength(shown.height, ratio);
        if (canvas.width !== width || canvas.height !== height) {
            canvas.width = width;
            canvas.height = height;
        }
        if (!image || image.width !== shown.width || image.height !== shown.height) {
            image = context.createImageData(shown.width, shown.height);
            context.fillStyle = "#000";
            context.fillRect(0, 0, width, height);
        }
        molven.shownSize = { width: shown.width, height: shown.height };
        image.data.set(shown.rgba);
        context.putImageData(image, 0, 0);
        placeCanvas();
        native.picture = imageOf(nativePicture);
        molven.frames += 1;
        molven.lastFrameTime = performance.now();
    }

    // The screen at its own size, with the blink layers that show drawn
    // over it in their visible phase when asked.
    function screenPicture(withLayers = false) {
        if (!native.picture) return null;
        if (!withLayers) return native.picture;
        const both = new OffscreenCanvas(native.picture.width, native.picture.height).getContext("2d");
        both.putImageData(native.picture, 0, 0);
        for (const [index, layer] of native.layers.entries()) {
            if (!layer || blinkLayers[index].hidden) continue;
            const part = new OffscreenCanvas(layer.image.width, layer.image.height);
            part.getContext("2d").putImageData(layer.image, 0, 0);
            both.drawImage(part, layer.x, layer.y);
        }
        return both.getImageData(0, 0, native.picture.width, native.picture.height);
    }
    molven.screenPicture = screenPicture;

    function savePng() {
        const picture = screenPicture();
        if (!picture) return say("There is no screen to save yet.");
        const whole = document.createElement("canvas");
        whole.width = picture.width;
        whole.height = picture.height;
        whole.getContext("2d").putImageData(picture, 0, 0);
        whole.toBlob((blob) => {
            if (!blob) return say("The screen could not be made into a PNG.");
            const link = document.createElement("a");
            link.href = URL.createObjectURL(blob);
            link.download = "molven.png";
            link.click();
            setTimeout(() => URL.revokeObjectURL(link.href), 0);
        }, "image/png");
    }

    function toggleFullscreen() {
        if (document.fullscreenElement) document.exitFullscreen();
        else document.documentElement.requestFullscreen().catch(() => say("Full screen is not allowed here."));
    }

    // ---- sound: square waves queued back to back

    // toneEnd on the page's clock, for the program's waits; audioEnd on the
    // audio clock, so that queued tones follow each other without a gap.
    let audio = null, volume = null, toneEnd = 0, audioEnd = 0;
    const sounding = new Set();

    function startAudio() {
        if (audio) return;
        try {
            audio = new AudioContext();
            volume = audio.createGain();
            volume.gain.value = 0.08;
            volume.connect(audio.destination);
        } catch {
            audio = null;
        }
    }

    function tone(frequency, seconds) {
        const now = performance.now();
        const start = Math.max(now, toneEnd);
        toneEnd = start + seconds * 1000;
        if (!audio || seconds <= 0 || frequency < 20 || frequency > 20000) return;
        const oscillator = audio.createOscillator();
        oscillator.type = "square";
        oscillator.frequency.value = frequency;
        oscillator.connect(volume);
        const at = Math.max(audio.currentTime, audioEnd);
        audioEnd = at + seconds;
        oscillator.start(at);
        oscillator.stop(at + seconds);
        sounding.add(oscillator);
        oscillator.onended = () => sounding.delete(oscillator);
    }

    function silence() {
        for (const oscillator of sounding) oscillator.stop();
        sounding.clear();
        toneEnd = performance.now();
        audioEnd = 0;
    }

    // ---- the program's waits

    function wakeProgram() {
        const wakers = [wakeForKey, wakeForTones];
        wakeForKey = wakeForTones = null;
        for (const wake of wakers) if (wake) wake();
    }

    function waitForKey() {
        return new Promise((resolve) => (wakeForKey = resolve));
    }

    function waitForTones() {
        const left = toneEnd - performance.now();
        if (left <= 0 || abandoning) return Promise.resolve();
        return new Promise((resolve) => {
            const timer = setTimeout(() => {
                wakeForTones = null;
                resolve();
            }, left);
            wakeForTones = () => {
                clearTimeout(timer);
                resolve();
            };
        });
    }

    // ---- what a reader is told: the point under the pointer, the text
    // screens, the chart's values

    // How near the pointer must come to a point, in CSS pixels.
    const readoutReach = 4;
    let chartOnScreen = null;  // { width, height, points: [[year, point, value]] } while a chart is shown

    function showReadout(text) {
        readoutLine.textContent = text;
        canvas.title = text;
        molven.readout = text;
    }

    function readoutAt(event) {
        if (!chartOnScreen || !program) return "";
        const box = canvas.getBoundingClientRect();
        if (box.width <= 0 || box.height <= 0) return "";
        const across = chartOnScreen.width / box.width, down = chartOnScreen.height / box.height;
        const x = (event.clientX - box.left) * across, y = (event.clientY - box.top) * down;
        const reach = readoutReach * Math.max(across, down);
        return program.UTF8ToString(program._molven_readout_at(x, y, reach));
    }

    function copyReadout() {
        const text = readoutLine.textContent;
        if (!text) return;
        molven.copied = text;
        if (navigator.clipboard) navigator.clipboard.writeText(text).catch(() => {});
        say("Copied: " + text);
    }

    // Years as rows, points as columns; a point without a value says so.
    function fillValueTable(chart) {
        const years = new Map();
        for (const [year, point, value] of chart.points) {
            if (!years.has(year)) years.set(year, []);
            years.get(year)[point - 1] = value;
        }
        const points = Math.max(0, ...[...years.values()].map((row) => row.length));
        const cell = (tag, text, scope) => {
            const element = document.createElement(tag);
            element.textContent = text;
            if (scope) element.scope = scope;
            return element;
        };
        const caption = document.createElement("caption");
        caption.textContent = "Values of the chart";
        const head = document.createElement("tr");
        head.append(cell("th", "Year", "col"));
        for (let point = 1; point <= points; ++point) head.append(cell("th", "Point " + point, "col"));
        const rows = [...years].map(([year, values]) => {
            const row = document.createElement("tr");
            row.append(cell("th", String(year), "row"));
            for (let point = 0; point < points; ++point)
                row.append(cell("td", values[point] === -999 ? "no value" : String(values[point])));
            return row;
        });
        valueTable.replaceChildren(caption, head, ...rows);
        valueTable.hidden = false;
    }

    function chartShown(chart) {
        chartOnScreen = chart;
        fillValueTable(chart);
        screenText.textContent = "Chart shown; its values are in the table that follows.";
    }

    function chartGone() {
        chartOnScreen = null;
        valueTable.hidden = true;
        valueTable.replaceChildren();
        showReadout("");
    }

    function wireReadout() {
        canvas.addEventListener("pointermove", (event) => showReadout(readoutAt(event)));
        canvas.addEventListener("pointerleave", () => showReadout(""));
        canvas.addEventListener("click", copyReadout);
    }

    const page = {
        chartShown,
        chartGone,
        screenText: (text) => (screenText.textContent = text),
        still: params.get("still") === "1",
        keepsShots: () => params.get("shots") === "1",
        runAbandoned: () => abandoning,
        show,
        showLayer,
        hideLayer,
        deviceArea,
        pictureAt,
        event: (line) => molven.events.push(line),
        // The program has read its data file: the Display menu follows a name typed at the prompt.
        fileLoaded: (name) => queueMicrotask(() => describeFile(name)),
        keyWait() {
            molven.waits += 1;
            molven.waiting = true;
            if (molven.firstWaitTime === null) molven.firstWaitTime = performance.now();
        },
        tone,
        silence,
        waitForKey,
        waitForTones,
        pause: () => new Promise((resolve) => setTimeout(resolve, 0)),
    };

    // ---- runs

    // Ends the run in force (at its next wait) and starts another; of
    // several asked for meanwhile, the last one.
    let nextRun = null;
    async function startRun(options) {
        current = options;
        const starting = nextRun !== null;
        nextRun = options;
        abandoning = true;
        wakeProgram();
        if (starting) return;
        await runOver;
        const run = nextRun;
        nextRun = null;
        abandoning = false;
        Object.assign(molven, { events: [], waits: 0, waiting: false, ended: false, status: null });
        molven.running = true;
        molven.runs += 1;
        say(run.notice ?? run.tail);
        describeFile(run.tail);
        runOver = program.ccall("molven_run", "number", ["string", "string", "string"],
            [run.display, run.keys, run.tail], { async: true }).then((status) => {
            molven.running = false;
            molven.waiting = false;
            molven.status = status;
            if (status !== 0) say(program.UTF8ToString(program._molven_last_error()));
            else if (!abandoning) {
                molven.ended = true;
                say("The program has ended: press a key or open a file to run it again.");
            }
        });
    }

    const asciiCapitals = (text) => text.replace(/[a-z]/g, (letter) => letter.toUpperCase());

    // A name the program's command tail can give for any name a file came
    // with: no folder separator, NUL or carriage return (the tail ends
    // there), no leading blanks (the tail drops them), and never empty, "."
    // or "..".
    function programFileName(name) {
        const plain = String(name).replace(/[/\0\r]/g, "_").replace(/^ +/, "");
        return plain === "" || plain === "." || plain === ".." ? "dropped.dat" : plain;
    }

    // Writes a file into the program's folder, where it replaces any file
    // whose name differs only in the case of a to z (the program matches
    // names so); returns the name the program knows it by.
    function putFile(name, bytes) {
        const safeName = programFileName(name);
        for (const entry of program.FS.readdir(dataFolder))
            if (entry !== safeName && asciiCapitals(entry) === asciiCapitals(safeName)) program.FS.unlink(dataFolder + entry);
        program.FS.writeFile(dataFolder + safeName, bytes);
        return safeName;
    }

    // The keys go to the program from here on, not to the button or input that opened the file.
    function runFile(name, notice) {
        canvas.focus();
        startRun({ display: displaySelect.value, keys: "", tail: name, notice });
    }

    // A file opened through the bar or the panel, or dropped on the page.
    async function openFile(file) {
        const given = file.name === "" ? "The file" : `"${file.name}"`;
        let bytes;
        try {
            bytes = new Uint8Array(await file.arrayBuffer());
        } catch (failure) {
            return say(`${given} could not be read (${failure.message || failure.name}); only a file can be opened.`);
        }
        let name;
        try {
            name = putFile(file.name, bytes);
        } catch (failure) {
            return say(`${given} could not be stored for the program (${failure.message || failure}).`);
        }
        runFile(name, name === file.name ? name : `${given} is opened as ${name}`);
    }

    function openExample(name) {
        const tail = putFile(name, program.FS.readFile(examplesFolder + name));
        const address = new URL(location.href);
        address.searchParams.set("file", name);
        address.searchParams.delete("keys");
        history.replaceState(null, "", address);
        runFile(tail);
    }

    // The file parameter: a data file in this page's folder (or below it) on
    // this site. Throws an Error that says why a file was not loaded.
    async function fetchFileParameter() {
        const given = params.get("file");
        if (!given) return null;
        const refused = (why) => new Error(`${given} was not loaded: ${why}`);
        let url;
        try {
            url = new URL(given, location.href);
        } catch {
            throw refused("it is not a file name or an address");
        }
        if (given.split(/[/\\]/).includes("..")) throw refused("a name may not climb out of this page's folder (..)");
        const folder = new URL(".", location.href);
        if (url.origin !== location.origin)
            throw refused("only a file of this site can be opened here (open your own with \"Open file\")");
        if (!url.pathname.startsWith(folder.pathname))
            throw refused("only a file in this page's folder can be opened");
        const name = decodeURIComponent(url.pathname.slice(url.pathname.lastIndexOf("/") + 1));
        if (name === "") throw refused("it names a folder, not a file");
        let response;
        try {
            response = await fetch(url);
        } catch (failure) {
            throw new Error(`${given} could not be fetched (${failure.message})`);
        }
        if (!response.ok) throw new Error(`${given} could not be fetched: ${response.status} ${response.statusText}`.trim());
        return { name, bytes: new Uint8Array(await response.arrayBuffer()) };
    }

    // ---- what the page says of the open file

    function askProgram(question, text) {
        if (text === undefined) return JSON.parse(program.UTF8ToString(program[question]()));
        const argument = program.allocateUTF8(text);
        try {
            return JSON.parse(program.UTF8ToString(program[question](argument)));
        } finally {
            program._free(argument);
        }
    }

    // The Display menu for the file named (by the tail or the program's
    // FileName); an empty name is no file.
    function describeFile(name) {
        openFacts = name ? askProgram("_molven_file_facts", name) : null;
        molven.openFacts = openFacts;
        molvenDisplayMenu.describe(openFacts, displayTable);
    }

    function fillStartPanel() {
        const examples = program.FS.readdir(examplesFolder).filter((name) => name.endsWith(".dat")).sort()
            .map((name) => ({ name, heading: askProgram("_molven_file_header", examplesFolder + name).heading }));
        molvenStartPanel.fill({ examples, chartKeys: askProgram("_molven_chart_keys"), openExample });
    }

    // The examples, in the program's folder too, so that they can be typed at its prompt.
    function copyExamples() {
        program.FS.mkdirTree(dataFolder);
        for (const name of program.FS.readdir(examplesFolder))
            if (name.endsWith(".dat")) program.FS.writeFile(dataFolder + name, program.FS.readFile(examplesFolder + name));
    }

    // ---- shots: kept by the program, made into pictures only when asked for

    Object.defineProperty(molven, "shotCount", { get: () => (program ? program._molven_shot_count() : 0) });
    // Shot n (from 0) as ImageData; null for one the program did not keep.
    molven.shot = (n) => {
        const pixels = program._molven_shot_pixels(n);
        if (!pixels) return null;
        const size = program._molven_shot_size();
        const width = Math.floor(size / 65536), height = size % 65536;
        return new ImageData(new Uint8ClampedArray(program.HEAPU8.slice(pixels, pixels + width * height * 4).buffer),
            width, height);
    };

    // ---- keys

    function layoutCharacter(event) {
        const mapped = layoutMap && layoutMap.get(event.code);
        const character = mapped || event.key;
        return [...character].length === 1 ? character.toLowerCase().codePointAt(0) : 0;
    }

    function modifierBits(event) {
        const altGr = event.getModifierState("AltGraph");
        return (event.shiftKey ? Modifier.Shift : 0) | (event.ctrlKey ? Modifier.Ctrl : 0) |
            (event.altKey && !altGr ? Modifier.LeftAlt : 0) | (altGr ? Modifier.RightAlt : 0) |
            (event.getModifierState("NumLock") ? Modifier.NumLock : 0);
    }

    function onKeyDown(event) {
        startAudio();
        if (event.target instanceof HTMLSelectElement || event.target instanceof HTMLInputElement) return;
        if (event.code === "PrintScreen" && !event.ctrlKey) {
            event.preventDefault();
            return savePng();
        }
        if (event.metaKey || !program || !current) return;
        if (!molven.running) {
            if (molven.ended && !event.repeat) {
                event.preventDefault();
                startRun({ ...current, keys: "", notice: undefined });
            }
            return;
        }
        const typed = [...event.key].length === 1 ? event.key.codePointAt(0) : 0;
        // Straight into the module: ccall would wait for the suspended run to end.
        const outcome = program._molven_key(keyPositions[event.code] || 0, layoutCharacter(event),
            modifierBits(event), typed);
        if (outcome === Outcome.FullscreenToggle) {
            event.preventDefault();
            if (!event.repeat) toggleFullscreen();
        } else if (outcome === Outcome.Taken) {
            event.preventDefault();
            molven.waiting = false;
            wakeProgram();
        }
    }

    // ---- the bar

    function wireBar() {
        wireReadout();
        fileInput.addEventListener("change", () => {
            if (fileInput.files.length) openFile(fileInput.files[0]);
            fileInput.value = "";
            canvas.focus();
        });
        displaySelect.addEventListener("change", () => {
            canvas.focus();
            molvenDisplayMenu.describe(openFacts, displayTable);
            if (current) startRun({ ...current, display: displaySelect.value, keys: "", notice: undefined });
        });
        document.getElementById("save-png").addEventListener("click", savePng);
        document.getElementById("full-screen").addEventListener("click", toggleFullscreen);
        document.addEventListener("dragover", (event) => {
            event.preventDefault();
            document.body.classList.add("dragging");
        });
        document.addEventListener("dragleave", () => document.body.classList.remove("dragging"));
        document.addEventListener("drop", (event) => {
            event.preventDefault();
            document.body.classList.remove("dragging");
            if (!program) return;
            const file = event.dataTransfer.files[0];
            if (file) openFile(file);
            else say("Only a file can be dropped here: a data file is opened as with \"Open file\".");
        });
        document.addEventListener("keydown", onKeyDown);
        document.addEventListener("pointerdown", startAudio, { once: true });
        window.addEventListener("resize", redraw);
        // The stage also changes with the bar above it (a status line that wraps).
        new ResizeObserver(redraw).observe(stage);
        watchDeviceRatio();
        if (navigator.keyboard && navigator.keyboard.getLayoutMap)
            navigator.keyboard.getLayoutMap().then((map) => (layoutMap = map), () => {});
    }

    // The site is kept for offline use once visited (where the browser
    // allows service workers: https, or this machine).
    function keepSiteOffline() {
        if ("serviceWorker" in navigator) navigator.serviceWorker.register("service-worker.js").catch(() => {});
    }

    async function start() {
        wireBar();
        keepSiteOffline();
        const display = params.get("display") || "vga";
        const fileFetch = fetchFileParameter();
        fileFetch.catch(() => {});
        try {
            program = await createMolven({ page });
        } catch (failure) {
            return say("The program could not be loaded: " + failure);
        }
        copyExamples();
        program.FS.chdir(dataFolder);
        displayTable = askProgram("_molven_display_table");
        molvenDisplayMenu.fill(displayTable);
        if ([...displaySelect.options].some((option) => option.value === display)) displaySelect.value = display;
        fillStartPanel();
        let tail = "", notice;
        try {
            const file = await fileFetch;
            if (file) tail = putFile(file.name, file.bytes);
        } catch (failure) {
            notice = failure.message;
        }
        // A visit that names no file (or one that could not be had) starts with the panel.
        if (!tail && !params.get("keys")) molvenStartPanel.show(true);
        canvas.focus();
        startRun({ display, keys: params.get("keys") || "", tail, notice });
    }

    start();
})();
