#!/bin/sh
# Builds the web site into build-web/site/: the page (index.html, its
# scripts and style, molven.js and molven.wasm, the program), every example
# of examples/, the gallery (gallery.html and a picture of each example, made
# by the native program's --export), the icons, the manifest and the service
# worker that keeps the site for offline use. The site is plain static files.
#
# Needs Debian's emscripten for the page and the native tool chain for the
# gallery's pictures and the icons (built in build-web/native). The module
# is built for browsers only (no node environment), and needs none of
# emscripten's downloaded ports: the page makes its PNGs with the canvas.
#
#   tools/build-web.sh              then tools/serve-web.sh to try it
set -eu
cd "$(dirname "$0")/.."
jobs="${MOLVEN_JOBS:-8}"
native=build-web/native
site=build-web/site
mkdir -p build-web

echo "build-web: the native program, for the gallery's pictures and the icons ($native)"
cmake -S . -B "$native" -DCMAKE_BUILD_TYPE=Release -DMOLVEN_WEB=ON -DMOLVEN_SDL=OFF -DMOLVEN_TERMINAL=OFF \
    -DMOLVEN_TESTS=OFF -DMOLVEN_WERROR=ON >build-web/native-configure.log 2>&1 ||
    { cat build-web/native-configure.log; exit 1; }
cmake --build "$native" -j"$jobs" --target molven molven-data-facts molven-icons

echo "build-web: the page (build-web)"
# emcc's own tools are node scripts that need the modules Debian puts here.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release \
    -DMOLVEN_WEB=ON -DMOLVEN_HOST=OFF -DMOLVEN_TESTS=OFF -DMOLVEN_WERROR=ON \
    -DCMAKE_CXX_FLAGS="-fexceptions" >build-web/configure.log 2>&1 ||
    { cat build-web/configure.log; exit 1; }
cmake --build build-web -j"$jobs" --target molven-web

echo "build-web: the icons, the gallery and the service worker"
mkdir -p "$site/icons"
for size in 48 128 256; do
    cp "$native/packaging/icon-$size.png" "$site/icons/molven-$size.png"
done
rm -rf "$site/gallery"
node host/frontends/web/site/make-gallery.mjs "$native" "$site" examples/*.dat
node host/frontends/web/site/make-offline.mjs host/frontends/web/site/service-worker.js "$site"
echo "site: $(pwd)/$site"
