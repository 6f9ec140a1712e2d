#!/bin/sh
# Builds the web page into build-web/site/: index.html, its script and
# style, molven.js and molven.wasm (the program), and the example file.
# Needs Debian's emscripten; the site is plain static files. The module is
# built for browsers only (no node environment), and needs none of
# emscripten's downloaded ports: the page makes its PNGs with the canvas.
#
#   tools/build-web.sh              then tools/serve-web.sh to try it
set -eu
cd "$(dirname "$0")/.."
# emcc's own tools are node scripts that need the modules Debian puts here.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
mkdir -p build-web
emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release \
    -DMOLVEN_WEB=ON -DMOLVEN_HOST=OFF -DMOLVEN_TESTS=OFF -DMOLVEN_WERROR=ON \
    -DCMAKE_CXX_FLAGS="-fexceptions" >build-web/configure.log 2>&1 ||
    { cat build-web/configure.log; exit 1; }
cmake --build build-web -j"${MOLVEN_JOBS:-8}" --target molven-web
echo "site: $(pwd)/build-web/site"
