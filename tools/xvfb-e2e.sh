#!/bin/sh
# Runs the program in a real window on a private X server, types keys into
# it through the server, and leaves behind the window's shots and a picture
# of the window as the server shows it.
#
#   xvfb-e2e.sh BINARY OUTDIR SHOTS KEY... [-- PROGRAM-ARGUMENT...]
#
# KEY words are xdotool key names. After the keys, the script waits until
# the program has written shot number SHOTS, grabs the window as
# OUTDIR/window.ppm (its size in OUTDIR/window-size), then ends the program
# with SIGTERM, as the desktop does at log-out (or with the signal named in
# STOP_SIGNAL, e.g. HUP), and writes its exit status to OUTDIR/status.
# Every wait is bounded.
set -u
binary=$1 outdir=$2 shots=$3
shift 3
keys=""
while [ $# -gt 0 ] && [ "$1" != "--" ]; do keys="$keys $1"; shift; done
[ $# -gt 0 ] && shift

mkdir -p "$outdir"
log="$outdir/script.log"
: >"$log"

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$outdir/display" 2>>"$log" &
server=$!
cleanup() { kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; }
trap cleanup EXIT

tries=0
while [ ! -s "$outdir/display" ] && [ $tries -lt 100 ]; do sleep 0.1; tries=$((tries + 1)); done
[ -s "$outdir/display" ] || { echo "Xvfb did not start" >>"$log"; exit 3; }
DISPLAY=":$(head -n 1 "$outdir/display")"
export DISPLAY

SDL_AUDIODRIVER=dummy "$binary" --shots "$outdir/shots" "$@" >"$outdir/out.txt" 2>"$outdir/err.txt" &
program=$!

desktop=$(timeout 20 xdotool search --sync --onlyvisible --name '^MOLVEN' 2>>"$log" | head -n 1)
[ -n "$desktop" ] || { echo "no window" >>"$log"; kill "$program"; exit 4; }
timeout 10 xdotool windowfocus --sync "$desktop" 2>>"$log"
for key in $keys; do
    xdotool key --delay 30 "$key" 2>>"$log"
    sleep 0.05
done

last=$(printf '%04d' "$shots")
tries=0
while [ ! -e "$outdir/shots/$last.txt" ] && [ $tries -lt 200 ]; do sleep 0.1; tries=$((tries + 1)); done
sleep 0.5  # the program shows the screen right after it writes the shot
xwininfo -id "$desktop" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w, h}' >"$outdir/window-size"
xwd -silent -id "$desktop" | convert xwd:- "$outdir/window.ppm" 2>>"$log"

kill -"${STOP_SIGNAL:-TERM}" "$program"
tries=0
while kill -0 "$program" 2>/dev/null && [ $tries -lt 100 ]; do sleep 0.1; tries=$((tries + 1)); done
kill -KILL "$program" 2>/dev/null
wait "$program"
echo $? >"$outdir/status"
