// The start panel beside the canvas: what the program is, the examples to
// open with one click, how to open a file of one's own, and the keys in the
// words of the program's --help. The page fills it once the program has
// loaded and shows it on a visit that names no file.
"use strict";

window.molvenStartPanel = (() => {
    const panel = document.getElementById("start-panel");
    const exampleList = document.getElementById("example-list");
    const keyTable = document.getElementById("chart-keys");

    function row(table, heading, text) {
        const line = table.insertRow();
        const head = document.createElement("th");
        head.textContent = heading;
        line.append(head);
        line.insertCell().textContent = text;
    }

    // examples: [{ name, heading }]; chartKeys: [[keys, meaning]].
    function fill({ examples, chartKeys, openExample }) {
        exampleList.replaceChildren();
        for (const example of examples) {
            const button = document.createElement("button");
            button.type = "button";
            button.className = "example";
            button.dataset.file = example.name;
            const name = document.createElement("span");
            name.className = "example-name";
            name.textContent = example.name;
            const heading = document.createElement("span");
            heading.className = "example-heading";
            heading.textContent = example.heading;
            button.append(name, heading);
            button.addEventListener("click", () => openExample(example.name));
            const item = document.createElement("li");
            item.append(button);
            exampleList.append(item);
        }
        keyTable.replaceChildren();
        for (const [keys, meaning] of chartKeys) row(keyTable, keys, meaning);
    }

    function show(shown) {
        panel.hidden = !shown;
    }

    document.getElementById("close-start").addEventListener("click", () => show(false));
    document.getElementById("show-start").addEventListener("click", () => show(panel.hidden));

    return { fill, show, get shown() { return !panel.hidden; } };
})();
