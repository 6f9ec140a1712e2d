// Writes the site's service worker: the template with the list of every
// file of the site and a version made from their contents, so that a site
// built anew replaces what browsers keep of the old one.
//
//   node make-offline.mjs TEMPLATE SITE
import { createHash } from "node:crypto";
import { readFileSync, readdirSync, writeFileSync } from "node:fs";
import { join, relative } from "node:path";

const [template, site] = process.argv.slice(2);
const worker = "service-worker.js";

function filesUnder(folder) {
    return readdirSync(folder, { withFileTypes: true }).flatMap((entry) =>
        entry.isDirectory() ? filesUnder(join(folder, entry.name)) : [join(folder, entry.name)]);
}

const files = filesUnder(site).map((file) => relative(site, file).split("\\").join("/"))
    .filter((path) => path !== worker).sort();
const hash = createHash("sha256");
for (const path of files) hash.update(path).update("\0").update(readFileSync(join(site, path)));
const source = readFileSync(template, "utf8");
const filled = source.replace("const siteFiles = [];", `const siteFiles = ${JSON.stringify(["./", ...files], null, 4)};`)
    .replace('const siteVersion = "";', `const siteVersion = "${hash.digest("hex").slice(0, 16)}";`);
if (filled === source) {
    console.error("make-offline: the template has no place for the list of files");
    process.exit(1);
}
writeFileSync(join(site, worker), filled);
