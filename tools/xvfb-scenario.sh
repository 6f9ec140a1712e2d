#!/bin/sh
# Runs the program in a real window on a private X server, under a window
# manager, drives it through the server and records what the server shows.
#
#   xvfb-scenario.sh BINARY OUTDIR SCREEN STEP... [-- PROGRAM-ARGUMENT...]
#
# SCREEN is the server's size (e.g. 1280x1024). The program starts in
# OUTDIR/run with --shots OUTDIR/shots (without, when NO_SHOTS=1: writing
# shots takes time between keys); the window manager is openbox with a
# configuration of its own that binds no keys (the stock one takes
# Print-Screen), unless SCREEN ends in "-nowm" (no window manager) or
# "-stockwm" (openbox with its stock keys). STEP words, in order:
#   key:NAME      types the xdotool key NAME (e.g. key:g, key:ctrl+q, key:Print)
#   keys:A,B,...  types the keys one after another in one xdotool call
#   shot:N        waits until shot N (NNNN.txt) is written, then lets the
#                 program show that screen
#   size:LABEL    writes the window's inner size to OUTDIR/size-LABEL ("W H")
#   grab:LABEL    writes the window's picture to OUTDIR/LABEL.ppm
#   title:LABEL   writes the window's title to OUTDIR/title-LABEL
#   netname:LABEL writes the window's UTF-8 name (_NET_WM_NAME, the one window
#                 managers show) to OUTDIR/netname-LABEL
#   icon:LABEL    writes the window's icon to OUTDIR/icon-LABEL: its width,
#                 height and 0xAARRGGBB pixels, one number a line
#   resize:WxH    resizes the window as a user would, and waits for it
#   pointer:X,Y   moves the mouse pointer onto pixel X,Y of the window
#   pointer:off   moves it into the far corner of the screen, off the window
#   seen:LABEL    writes "shown" or "hidden" to OUTDIR/seen-LABEL: whether the
#                 server shows the mouse pointer (the program that tells is
#                 POINTER_SHOWN)
#   file:GLOB     waits until a file matching OUTDIR/run/GLOB exists
#   move:FROM,TO  renames OUTDIR/run/FROM over OUTDIR/run/TO, as an editor saves
#   kill:server   ends the X server under the program
#   destroy:window  destroys the window from another client
#   pause:SECONDS waits
#   exit:any      waits up to 10 s for the program to end by itself
# After the steps a program still running is ended with SIGTERM, as the
# desktop does at log-out.
# Its exit status goes to OUTDIR/status, its output to OUTDIR/out.txt and
# OUTDIR/err.txt. Every wait is bounded; the script's own notes go to
# OUTDIR/script.log and a failed step ends it with status 4.
set -u
binary=$1 outdir=$2 screen=$3
shift 3
steps=""
while [ $# -gt 0 ] && [ "$1" != "--" ]; do steps="$steps $1"; shift; done
[ $# -gt 0 ] && shift

mkdir -p "$outdir/run"
log="$outdir/script.log"
: >"$log"
wm=yes
case $screen in
*-nowm) wm=no; screen=${screen%-nowm} ;;
*-stockwm) wm=stock; screen=${screen%-stockwm} ;;
esac

Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp 3>"$outdir/display" 2>>"$log" &
server=$!
manager=""
program=""
cleanup() {
    [ -n "$program" ] && kill -KILL "$program" 2>/dev/null
    [ -n "$manager" ] && kill "$manager" 2>/dev/null
    kill "$server" 2>/dev/null
    wait 2>/dev/null
}
trap cleanup EXIT
fail() { echo "$1" >>"$log"; exit 4; }

tries=0
while [ ! -s "$outdir/display" ] && [ $tries -lt 100 ]; do sleep 0.1; tries=$((tries + 1)); done
[ -s "$outdir/display" ] || fail "Xvfb did not start"
DISPLAY=":$(head -n 1 "$outdir/display")"
export DISPLAY

if [ $wm = stock ]; then
    cp /etc/xdg/openbox/rc.xml "$outdir/openbox.xml" || fail "no stock openbox configuration"
elif [ $wm = yes ]; then
    cat >"$outdir/openbox.xml" <<'EOF'
<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <focus><focusNew>yes</focusNew><followMouse>no</followMouse></focus>
  <placement><policy>Smart</policy></placement>
  <desktops><number>1</number></desktops>
  <keyboard></keyboard>
  <mouse></mouse>
</openbox_config>
EOF
fi
if [ $wm != no ]; then
    openbox --config-file "$outdir/openbox.xml" >>"$log" 2>&1 &
    manager=$!
    tries=0
    until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
        [ $tries -lt 100 ] || fail "openbox did not start"
        sleep 0.1
        tries=$((tries + 1))
    done
fi

[ "${NO_SHOTS:-0}" = 1 ] || set -- --shots "$outdir/shots" "$@"
(cd "$outdir/run" && exec env SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" "$binary" "$@") \
    >"$outdir/out.txt" 2>"$outdir/err.txt" &
program=$!

# A program that ends by itself may be gone before its window is found.
desktop=""
tries=0
while [ -z "$desktop" ] && kill -0 "$program" 2>/dev/null && [ $tries -lt 200 ]; do
    desktop=$(xdotool search --onlyvisible --name '^MOLVEN' 2>/dev/null | head -n 1)
    [ -n "$desktop" ] || sleep 0.1
    tries=$((tries + 1))
done
if [ -n "$desktop" ]; then
    timeout 10 xdotool windowactivate --sync "$desktop" 2>>"$log" || timeout 10 xdotool windowfocus --sync "$desktop" 2>>"$log"
else
    case $steps in " exit:any") ;; *) fail "no window" ;; esac
fi

innerSize() { xwininfo -id "$desktop" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w, h}'; }

for step in $steps; do
    what=${step%%:*} value=${step#*:}
    echo "step $step" >>"$log"
    case $what in
    key) xdotool key --clearmodifiers --delay 30 "$value" 2>>"$log"; sleep 0.05 ;;
    keys) xdotool key --delay 15 $(echo "$value" | tr ',' ' ') 2>>"$log" ;;
    shot)
        name=$(printf '%04d' "$value")
        tries=0
        while [ ! -e "$outdir/shots/$name.txt" ] && [ $tries -lt 200 ]; do sleep 0.05; tries=$((tries + 1)); done
        [ -e "$outdir/shots/$name.txt" ] || fail "no shot $name"
        sleep 0.4 ;;  # the program shows the screen right after it writes the shot
    size) innerSize >"$outdir/size-$value" ;;
    grab) xwd -silent -id "$desktop" | convert xwd:- "$outdir/$value.ppm" 2>>"$log" ;;
    title) xdotool getwindowname "$desktop" >"$outdir/title-$value" 2>>"$log" ;;
    netname) LC_ALL=C.UTF-8 xprop -id "$desktop" -notype _NET_WM_NAME 2>>"$log" | sed 's/^[^"]*"//; s/"$//' \
                 >"$outdir/netname-$value" ;;
    icon) xprop -id "$desktop" -notype 32c _NET_WM_ICON 2>>"$log" | sed 's/^[^=]*= *//' | tr -s ', ' '\n\n' \
              >"$outdir/icon-$value" ;;
    resize)
        width=${value%x*} height=${value#*x}
        xdotool windowsize --sync "$desktop" "$width" "$height" 2>>"$log"
        tries=0
        while [ "$(innerSize)" != "$width $height" ] && [ $tries -lt 50 ]; do sleep 0.1; tries=$((tries + 1)); done
        sleep 0.4 ;;
    pointer)
        case $value in
        off) xdotool mousemove "$((${screen%x*} - 1))" "$((${screen#*x} - 1))" 2>>"$log" ;;
        *) xdotool mousemove --window "$desktop" "${value%,*}" "${value#*,}" 2>>"$log" ;;
        esac
        sleep 0.3 ;;
    seen) "${POINTER_SHOWN:?}" >"$outdir/seen-$value" 2>>"$log" || fail "cannot tell whether the pointer shows" ;;
    file)
        tries=0
        while ! ls "$outdir/run/"$value >/dev/null 2>&1 && [ $tries -lt 100 ]; do sleep 0.05; tries=$((tries + 1)); done
        ls "$outdir/run/"$value >/dev/null 2>&1 || fail "no file $value" ;;
    move) mv -f "$outdir/run/${value%%,*}" "$outdir/run/${value#*,}" 2>>"$log" || fail "cannot move $value" ;;
    kill) kill "$server"; wait "$server" 2>/dev/null ;;
    destroy) xdotool windowclose "$desktop" 2>>"$log" ;;
    pause) sleep "$value" ;;
    exit)
        tries=0
        while kill -0 "$program" 2>/dev/null && [ $tries -lt 100 ]; do sleep 0.1; tries=$((tries + 1)); done ;;
    *) fail "unknown step $step" ;;
    esac
done

kill -TERM "$program" 2>/dev/null
tries=0
while kill -0 "$program" 2>/dev/null && [ $tries -lt 100 ]; do sleep 0.1; tries=$((tries + 1)); done
kill -KILL "$program" 2>/dev/null
wait "$program"
echo $? >"$outdir/status"
program=""
