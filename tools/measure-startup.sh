#!/bin/sh
# Measures the window's start-up: from the process's start to the first frame
# of the example chart presented on a private X server without a GPU (Xvfb,
# 1280x1024, where the window opens at 640x480), with the peak resident
# memory of those runs. Targets: median under 60 ms, peak under 25 MB.
#
# Then, on a second server of 1920x1080 under openbox (so that the window can
# go full screen), the window's frame on the largest chart: the scaling into
# 1920x1080 (target 1 ms), the whole present through the desktop module, and
# the S key to the complete redrawn frame at the window's own size and full
# screen (target 3 ms); how soon a tone queued while nothing plays is
# taken by the sound device (the disk driver; target 6 ms); and the mouse
# pointer's move onto a point to the window's title naming it (target one
# frame, 16.7 ms).
#
# The program is unchanged: a small preloaded library ends it, with status 0,
# as soon as it has presented a frame that fills its window at the window's
# real size (tools/first_frame_exit.cpp).
#
#   tools/measure-startup.sh
#
# Environment: BENCH_BUILD (default build-bench), BENCH_CPU (default 0; the
# present figures take that core and the next), BENCH_REPETITIONS (default 21).
set -eu
cd "$(dirname "$0")/.."
BUILD="${BENCH_BUILD:-build-bench}"
CPU="${BENCH_CPU:-0}"
REPETITIONS="${BENCH_REPETITIONS:-21}"
command -v Xvfb >/dev/null || { echo "Xvfb is not installed (tools/install-deps.sh installs it)"; exit 1; }

cmake --preset bench -B "$BUILD" >/dev/null
cmake --build "$BUILD" -j"$(nproc)" --target molven_bench molven >"$BUILD/bench-build.log" 2>&1 ||
    { tail -40 "$BUILD/bench-build.log"; exit 1; }
SHIM="$PWD/$BUILD/first-frame-exit.so"
# shellcheck disable=SC2046
c++ -O2 -shared -fPIC -o "$SHIM" tools/first_frame_exit.cpp $(pkg-config --cflags --libs sdl2 x11) -ldl

# A private server on a free display: Xvfb writes its number once it is ready.
# Without -noreset the server resets whenever its last client leaves, and the
# next run would wait for that reset (a keymap compile), which a desktop's
# server never does between two programs.
READY="$BUILD/xvfb-display"
rm -f "$READY"
Xvfb -displayfd 3 -noreset -screen 0 1280x1024x24 -nolisten tcp 3>"$READY" >/dev/null 2>&1 &
SERVER=$!
trap 'kill "$SERVER" 2>/dev/null || true' EXIT INT TERM
for _ in $(seq 100); do [ -s "$READY" ] && break; sleep 0.05; done
[ -s "$READY" ] || { echo "Xvfb did not start"; exit 1; }
DISPLAY=":$(head -1 "$READY")"
export DISPLAY

echo "machine: $(nproc) cores, $(lscpu | sed -n 's/^Model name: *//p' | head -1); pinned to core $CPU; display $DISPLAY"
OUT="$BUILD/startup-results.txt"
MOLVEN_FIRST_FRAME_EXIT="$SHIM" taskset -c "$CPU" "$BUILD/bench/molven_bench" \
    --benchmark_filter=windowStartup --benchmark_repetitions="$REPETITIONS" \
    --benchmark_report_aggregates_only=true | tee "$OUT"

echo
awk '$1 ~ /^windowStartup.*_median$/ {
        t = $2; if ($3 == "us") t /= 1e3
        rss = 0
        for (i = 4; i <= NF; ++i) if ($i ~ /^peak_RSS_MB=/) { split($i, kv, "="); rss = kv[2] + 0 }
        printf "window start-up to the first chart frame: median %.1f ms (target 60 ms: %s), peak RSS %.1f MB (target 25 MB: %s)\n",
            t, t < 60 ? "met" : "MISSED", rss, rss < 25 ? "met" : "MISSED"
    }' "$OUT"

# The second server, with a window manager whose configuration binds no keys.
READY2="$BUILD/xvfb-display-2"
rm -f "$READY2"
Xvfb -displayfd 3 -noreset -screen 0 1920x1080x24 -nolisten tcp 3>"$READY2" >/dev/null 2>&1 &
SERVER2=$!
trap 'kill "$SERVER" "$SERVER2" 2>/dev/null || true' EXIT INT TERM
for _ in $(seq 100); do [ -s "$READY2" ] && break; sleep 0.05; done
[ -s "$READY2" ] || { echo "the second Xvfb did not start"; exit 1; }
DISPLAY=":$(head -1 "$READY2")"
printf '%s\n' '<?xml version="1.0"?><openbox_config xmlns="http://openbox.org/3.4/rc"><keyboard/><mouse/></openbox_config>' \
    >"$BUILD/openbox.xml"
command -v openbox >/dev/null && { openbox --config-file "$BUILD/openbox.xml" >/dev/null 2>&1 & sleep 1; }
OUT2="$BUILD/present-results.txt"
# The window scales large pictures with two threads: two cores.
SDL_AUDIODRIVER=dummy taskset -c "$CPU,$((CPU + 1))" "$BUILD/bench/molven_bench" \
    --benchmark_filter='windowScale|windowPresent|windowKeyToFrame|toneStartWhenIdle|windowPointerToTitle' --benchmark_repetitions="$REPETITIONS" \
    --benchmark_report_aggregates_only=true | tee "$OUT2"
echo
awk '$1 ~ /_median$/ {
        t = $2; if ($3 == "ms") t *= 1e3
        target = ""
        if ($1 ~ /^windowScaleLargestChart\/width:1920\/height:1080/) target = 1000
        if ($1 ~ /^windowKeyToFrameS/) target = 3000
        if ($1 ~ /^toneStartWhenIdle/) target = 6000
        if ($1 ~ /^windowPointerToTitle/) target = 16700
        printf "%-60s %8.0f us%s\n", $1, t, target == "" ? "" : sprintf(" (target %d us: %s)", target, t < target ? "met" : "MISSED")
    }' "$OUT2"
