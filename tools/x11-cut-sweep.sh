#!/bin/sh
# Cuts the window's X connection after every message of a short run, in
# both directions, on a private X server without and then with a window
# manager, and checks that each run ends as a lost display must (see
# tests/tools/x11_cut_run.cpp for the rules: within a second of the cut,
# no CPU spent spinning, status 1 and one line).
#
#   tools/x11-cut-sweep.sh [BUILD_DIR]     (default: build)
#
# The run opens the window on the example chart, draws it, takes keys that
# toggle a year, the grid and the base line, sounds a tone (z, no key of the
# chart), shows the help pages (text mode) and the listing, goes back to the
# chart each time, sounds another tone and ends with E, which lets that tone
# play out and closes the window. A message is one read() of the proxy; an uncut
# run counts them first. Such a run has a few hundred, so every N is cut
# from 1 to the count; a longer run (a slower machine splits reads
# differently) is cut at most at MAX_CUTS points per direction, evenly
# spaced, so the sweep stays within a few minutes.
set -u
cd "$(dirname "$0")/.."
build=${1:-build}
case $build in /*) ;; *) build="$PWD/$build" ;; esac
cutter="$build/tests/x11_cut_run"
program="$build/molven"
max_cuts=${MAX_CUTS:-400}
[ -x "$cutter" ] || { echo "x11-cut-sweep: $cutter is not built (configure with -DMOLVEN_TESTS=ON)"; exit 1; }
for tool in Xvfb openbox xprop; do
    command -v $tool >/dev/null 2>&1 || { echo "x11-cut-sweep: $tool is not installed"; exit 1; }
done

scratch=$(mktemp -d "${TMPDIR:-/tmp}/molven-cut-sweep.XXXXXX")
server="" manager=""
cleanup() {
    [ -n "$manager" ] && kill "$manager" 2>/dev/null
    [ -n "$server" ] && kill "$server" 2>/dev/null
    wait 2>/dev/null
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$scratch/display" 2>"$scratch/xvfb.log" &
server=$!
tries=0
while [ ! -s "$scratch/display" ] && [ $tries -lt 100 ]; do sleep 0.1; tries=$((tries + 1)); done
[ -s "$scratch/display" ] || { echo "x11-cut-sweep: Xvfb did not start"; exit 1; }
number=$(head -n 1 "$scratch/display")

failures=0
runs=0
# one_run LABEL CUT: prints the cutter's line; 3 means the cut was past the run's end.
one_run() {
    dir="$scratch/$1/$2"
    mkdir -p "$dir"
    SDL_AUDIODRIVER=dummy "$cutter" "$dir" "$number" "$2" -- "$program" --shots shots \
        --keys '1GzSH  F zE' "$PWD/examples/cashin.dat" >"$dir/report" 2>"$dir/failure"
}

sweep() {
    label=$1
    one_run "$label" none || { echo "x11-cut-sweep: $label: the uncut run failed"; cat "$scratch/$label/none/report"; exit 1; }
    counts=$(sed -n 's/.*messages \([0-9]*\) c2s \([0-9]*\) s2c.*/\1 \2/p' "$scratch/$label/none/report")
    echo "$label: an uncut run has $counts (program to server, server to program) messages"
    set -- $counts
    for direction in c2s s2c; do
        total=$1
        shift
        step=$(( (total + max_cuts - 1) / max_cuts ))
        n=1
        while [ $n -le $((total + 2)) ]; do
            one_run "$label" "$direction:$n"
            case $? in
            0) runs=$((runs + 1)) ;;
            3) [ $n -gt "$total" ] && break ;;  # past the end of this run: nothing was cut
            *) runs=$((runs + 1)); failures=$((failures + 1)); cat "$scratch/$label/$direction:$n/failure" ;;
            esac
            n=$((n + step))
        done
    done
}

DISPLAY=":$number" sweep no-wm

cat >"$scratch/openbox.xml" <<'EOF'
<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <focus><focusNew>yes</focusNew><followMouse>no</followMouse></focus>
  <desktops><number>1</number></desktops>
  <keyboard></keyboard>
  <mouse></mouse>
</openbox_config>
EOF
DISPLAY=":$number" openbox --config-file "$scratch/openbox.xml" >"$scratch/openbox.log" 2>&1 &
manager=$!
tries=0
until DISPLAY=":$number" xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
    [ $tries -lt 100 ] || { echo "x11-cut-sweep: openbox did not start"; exit 1; }
    sleep 0.1
    tries=$((tries + 1))
done
sweep openbox

echo "x11-cut-sweep: $runs cut runs, $failures failed"
if [ $failures -gt 0 ]; then
    echo "x11-cut-sweep: the runs are kept in $scratch"
    exit 1
fi
rm -rf "$scratch"
