// Writes the site's gallery: gallery.html with one card per example (its
// picture, its heading, the display classes that show it) and the pictures
// in gallery/, each made by the native program's --export on the display
// class the card opens the page with.
//
//   node make-gallery.mjs NATIVE_BUILD SITE EXAMPLE.dat...
import { execFileSync, spawnSync } from "node:child_process";
import { mkdirSync, writeFileSync } from "node:fs";
import { basename, dirname, join, resolve } from "node:path";

const [nativeBuild, site, ...examples] = process.argv.slice(2);
if (!site || examples.length === 0) {
    console.error("usage: node make-gallery.mjs NATIVE_BUILD SITE EXAMPLE.dat...");
    process.exit(2);
}
const program = resolve(nativeBuild, "molven");
const factsTool = resolve(nativeBuild, "host/frontends/web/molven-data-facts");

// The Display menu's names for the classes, in its order: the program's table.
const displayTable = JSON.parse(execFileSync(factsTool, ["--display-table"], { encoding: "utf8" }));
const labels = Object.fromEntries(displayTable.classes.map((entry) => [entry.name, entry.title]));
const menuOrder = displayTable.classes.map((entry) => entry.name);

const escapeHtml = (text) => text.replace(/[&<>"']/g, (c) => `&#${c.charCodeAt(0)};`);

const factsLines = execFileSync(factsTool, examples.map((file) => resolve(file)), { encoding: "utf8" })
    .split("\n").filter((line) => line !== "");

// The class the card shows the example on: the first of the menu that shows
// its chart, VGA (and its error screen) when none does.
function cardClass(facts) {
    return menuOrder.find((name) => facts.fits[name] !== 0) ?? "vga";
}

function suitsText(facts) {
    const suiting = menuOrder.filter((name) => facts.fits[name] !== 0)
        .map((name) => `${labels[name]} (mode ${facts.fits[name]})`);
    if (suiting.length) return `Shown on ${suiting.join(", ")}.`;
    if (facts.mode === 0) return "No display class has a graphics mode the program can choose: the no-graphics screen.";
    return `No display class has mode ${facts.mode}: the error screen, on purpose.`;
}

mkdirSync(join(site, "gallery"), { recursive: true });
const cards = examples.map((file, index) => {
    const name = basename(file);
    const facts = JSON.parse(factsLines[index]);
    const displayClass = cardClass(facts);
    const picture = `gallery/${name.replace(/\.dat$/, "")}.png`;
    // 0: the chart was shown; 3: the run stopped before it (an error screen), still written.
    const exported = spawnSync(program, ["--export", resolve(site, picture), "--display", displayClass, "--", name],
        { cwd: dirname(resolve(file)), stdio: ["ignore", "ignore", "inherit"] });
    if (exported.status !== 0 && exported.status !== 3) {
        console.error(`make-gallery: molven --export of ${name} ended with status ${exported.status}`);
        process.exit(1);
    }
    const address = new URLSearchParams({ file: name });
    if (displayClass !== "vga") address.set("display", displayClass);
    const heading = facts.heading.trim() || name;
    return `<li class="card"><a href="./?${escapeHtml(address.toString())}" data-file="${escapeHtml(name)}" ` +
        `data-display="${displayClass}">
  <img src="${escapeHtml(picture)}" alt="${escapeHtml(`${heading}, as ${labels[displayClass]} shows it`)}" width="320" height="240">
  <h2>${escapeHtml(heading)}</h2>
  <p class="file">${escapeHtml(name)}</p>
  <p class="suits">${escapeHtml(suitsText(facts))}</p>
</a></li>`;
});

writeFileSync(join(site, "gallery.html"), `<!doctype html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<meta name="theme-color" content="#000000">
<title>MOLVEN: the examples</title>
<link rel="icon" href="icons/molven-48.png" type="image/png">
<link rel="manifest" href="manifest.webmanifest">
<link rel="stylesheet" href="gallery.css">
</head>
<body>
<header>
<h1>MOLVEN: the examples</h1>
<p>Each card opens the chart on the live page, on the display it was pictured on.
<a href="./">The page</a> opens any data file.</p>
</header>
<ul id="cards">
${cards.join("\n")}
</ul>
</body>
</html>
`);
