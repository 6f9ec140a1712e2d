#!/bin/sh
# The web page's speed and size, in headless Chromium on this machine:
#   navigation to the first chart frame of the example           500 ms
#   key event (S) to the canvas updated, on the largest chart     16 ms
#   shots=1 with 200,000 keys: the page's longest time without an event  250 ms
#   molven.wasm and the scripts, gzipped                         400 KB
#
#   tools/bench-web.sh [REPETITIONS]     (default 15)
#
# Builds the site (tools/build-web.sh), the benchmarks' largest-chart writer
# (build-bench, as tools/bench.sh) and installs the browser tests' packages.
set -eu
cd "$(dirname "$0")/.."
BUILD="${BENCH_BUILD:-build-bench}"
mkdir -p build-web "$BUILD"
tools/build-web.sh >build-web/build.log 2>&1 || { tail -40 build-web/build.log; exit 1; }
cmake --preset bench -B "$BUILD" >/dev/null
cmake --build "$BUILD" -j"${MOLVEN_JOBS:-8}" --target molven_bench >"$BUILD/bench-build.log" 2>&1 ||
    { tail -40 "$BUILD/bench-build.log"; exit 1; }
[ -d tests/web/node_modules ] || (cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
"$BUILD/bench/molven_bench" --write-largest-chart="$data/largest.dat"
node tools/bench-web.mjs "$data" "${1:-15}"
