#!/bin/sh
# Builds the web site into build-web/site/: the page (index.html, its
# scripts and style, molven.js and molven.wasm, the program), every example
# of examples/, the gallery (gallery.html and a picture of each example, made
# by the native program's --export), the icons, the manifest and the service
# worker that keeps the site for offline use. The site is plain static files.
#
# It is the preset web, which builds the native program for the gallery's
# pictures and the icons itself (the preset web-tools, in build-web/native).
# Needs Debian's emscripten and node. The module is built for browsers only
# (no node environment), and needs none of emscripten's downloaded ports:
# the page makes its PNGs with the canvas.
#
#   tools/build-web.sh              then tools/serve-web.sh to try it
#   ctest --preset web              then the page's tests in Chromium
set -eu
cd "$(dirname "$0")/.."
jobs="${MOLVEN_JOBS:-8}"
mkdir -p build-web
cmake --preset web >build-web/configure.log 2>&1 || { cat build-web/configure.log; exit 1; }
cmake --build --preset web -j"$jobs"
echo "site: $(pwd)/build-web/site"
