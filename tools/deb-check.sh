#!/bin/sh
# Builds the Debian package (tools/build-deb.sh: lintian must report no
# errors), installs it with dpkg on this machine, exports the example chart
# with the installed /usr/bin/molven from a scratch folder, checks that a
# windowed run finds the window module, finds the manual page, and removes
# the package again (also when a step fails).
set -eu
cd "$(dirname "$0")/.."
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

package=$(tools/build-deb.sh | tail -n 1)
scratch=$(mktemp -d)
remove() { $SUDO dpkg --purge molven >/dev/null 2>&1 || true; rm -rf "$scratch"; }
trap remove EXIT

$SUDO dpkg -i "$package" >/dev/null
cd "$scratch"
/usr/bin/molven --export chart.png /usr/share/doc/molven/examples/cashin.dat >out.txt
[ "$(head -c 8 chart.png | od -An -tx1 | tr -d ' ')" = 89504e470d0a1a0a ] || { echo "no PNG written" >&2; exit 1; }
[ ! -s out.txt ] || { echo "an export that wrote its chart printed: $(cat out.txt)" >&2; exit 1; }
page=$(man -w molven)
[ "$page" = /usr/share/man/man1/molven.1.gz ] || { echo "man -w molven: $page" >&2; exit 1; }
# A windowed run finds the module (and then has no display to open).
SDL_VIDEODRIVER=no-such-driver /usr/bin/molven </dev/null >/dev/null 2>err.txt && status=0 || status=$?
grep -q "^molven: cannot open a window" err.txt || { echo "windowed run (status $status): $(cat err.txt)" >&2; exit 1; }

$SUDO dpkg --purge molven >/dev/null
for left in /usr/bin/molven /usr/share/man/man1/molven.1.gz /usr/share/doc/molven; do
    [ ! -e "$left" ] || { echo "$left is left after removal" >&2; exit 1; }
done
echo "== the package installs, exports the example chart, finds its window module and manual page, and is removed"
