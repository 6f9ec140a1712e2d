#!/bin/sh
# Installs only what the program needs, builds only the program (no tests,
# sanitizers or fuzzers), and shows the example chart: in a window when there
# is a display, in the terminal when there is none but this is a terminal
# (over ssh, say), otherwise as a picture written with --export.
set -eu
cd "$(dirname "$0")/.."
tools/install-deps.sh --program
echo "Building the program in build/ (about 20 s on a 15-core machine, a few minutes on two cores)..."
mkdir -p build
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DMOLVEN_TESTS=OFF >build/setup-build.log 2>&1 ||
    { tail -40 build/setup-build.log; exit 1; }
# The build's own progress, as one line that counts up; its status is kept
# apart, since a pipeline's status is that of its last command.
{ cmake --build build -j"$(nproc)" 2>&1; echo $? >build/setup-build.status; } | tee -a build/setup-build.log |
    awk 'match($0, /^\[ *[0-9]+%\]/) { p = substr($0, 2, RLENGTH - 2) + 0
                                      if (p > shown) { shown = p; printf "\r  %d%%", p; fflush() } }
         END { printf "\r      \r" }'
[ "$(cat build/setup-build.status)" = 0 ] || { tail -40 build/setup-build.log; exit 1; }
echo "Built build/molven."

keys="Keys to try: G (grid), S (base line), 1 and 2 (hide or show a year), F (list the file), H (help)."
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    echo "Opening examples/cashin.dat in a window."
    echo "$keys"
    echo "E or Esc ends the program; so do Ctrl+Q and the window's close button."
    # Status 1 from a windowed run: no window could be opened after all.
    # The last screen's text that the program leaves on standard output is
    # for scripts, not for this terminal.
    status=0
    build/molven examples/cashin.dat >/dev/null || status=$?
    [ "$status" -ne 1 ] && exit "$status"
elif [ -t 0 ] && [ -t 1 ]; then
    echo "No display here: opening examples/cashin.dat in this terminal (build/molven --terminal)."
    echo "$keys"
    echo "E or Esc ends the program and gives the terminal back. Press Enter to start."
    read -r _
    status=0
    build/molven --terminal examples/cashin.dat || status=$?
    exit "$status"
fi
picture="$(pwd)/build/cashin.png"
build/molven --export "$picture" examples/cashin.dat
echo "No display to open a window on: the example chart is in $picture"
echo "(build/molven --terminal runs in a terminal; --headless and --export run without one.)"
