#!/bin/sh
# Installs the Debian packages the program needs, and with no option also
# those that its tests, benchmarks, fuzzers and package checks need.
#
#   tools/install-deps.sh --program    what building and running the program needs
#   tools/install-deps.sh              that and everything tools/test.sh and .ci/run need
#   tools/install-deps.sh --bench      the program's and what the benchmarks need
#                                      (bench/compare-gnuplot.sh, tools/bench.sh)
set -eu
PROGRAM_PACKAGES="build-essential cmake pkg-config libsdl2-dev zlib1g-dev libx11-dev"
TEST_PACKAGES="libpng-dev pngcheck libgtest-dev libgmock-dev libbenchmark-dev clang xvfb xdotool x11-apps x11-utils openbox imagemagick \
lintian mandoc man-db desktop-file-utils bash-completion emscripten chromium nodejs xterm tmux screen mlterm kitty \
librsvg2-bin poppler-utils libxfixes-dev"
# What the benchmarks need: Google Benchmark, and for bench/compare-gnuplot.sh
# the plotting program it times molven against and hyperfine, which times
# them; kept out of the full list, so that the tests and CI go without them.
BENCH_PACKAGES="libbenchmark-dev gnuplot-nox hyperfine"
case "${1:-}" in
    --program) PACKAGES="$PROGRAM_PACKAGES" ;;
    --bench) PACKAGES="$PROGRAM_PACKAGES $BENCH_PACKAGES" ;;
    "") PACKAGES="$PROGRAM_PACKAGES $TEST_PACKAGES" ;;
    *) echo "usage: tools/install-deps.sh [--program | --bench]" >&2; exit 2 ;;
esac
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
missing=""
for p in $PACKAGES; do
  dpkg -s "$p" >/dev/null 2>&1 || missing="$missing $p"
done
if [ -n "$missing" ]; then
  $SUDO env DEBIAN_FRONTEND=noninteractive apt-get update -q
  $SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -q $missing
fi
# The web page's tests take puppeteer-core from npm: some builds of nodejs
# bring npm along, Debian's needs its npm package.
if [ -z "${1:-}" ] && ! command -v npm >/dev/null 2>&1; then
  $SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -q npm
fi
