#!/bin/sh
# Installs only what the program needs, builds only the program (no tests,
# sanitizers or fuzzers), and shows the example chart: in a window when there
# is a display, otherwise (over ssh, say) as a picture written with --export.
set -eu
cd "$(dirname "$0")/.."
tools/install-deps.sh --program
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DMOLVEN_TESTS=OFF >/dev/null
cmake --build build -j"$(nproc)" >build/setup-build.log 2>&1 || { tail -40 build/setup-build.log; exit 1; }
echo "Built build/molven."

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    # Status 1 from a windowed run: no window could be opened after all.
    status=0
    build/molven examples/cashin.dat || status=$?
    [ "$status" -ne 1 ] && exit "$status"
fi
picture="$(pwd)/build/cashin.png"
build/molven --export "$picture" examples/cashin.dat >/dev/null
echo "No display to open a window on: the example chart is in $picture"
echo "(build/molven --headless and --export run without one.)"
