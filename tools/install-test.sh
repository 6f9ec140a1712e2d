#!/bin/sh
# Installs a build into a scratch prefix with DESTDIR and checks what was
# installed: run from another folder, the program exports the example chart
# as the build's own program does, and opens a window under Xvfb (its window
# module found in the installed layout) as its desktop entry starts it,
# showing the same screen as the headless shot of the same run; the manual
# page, completion, desktop entry and icons are in place and valid.
#
#   tools/install-test.sh [BUILD-FOLDER]     (default build)
set -eu
cd "$(dirname "$0")/.."
source_dir=$(pwd)
build=$(cd "${1:-build}" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "install test: $*" >&2; exit 1; }

DESTDIR="$scratch/dest" cmake --install "$build" --prefix /opt/molven >"$scratch/install.log"
root="$scratch/dest/opt/molven"
program="$root/bin/molven"
[ -x "$program" ] || fail "no $program"
for file in share/man/man1/molven.1.gz share/bash-completion/completions/molven \
            share/applications/molven.desktop share/doc/molven/README.md share/doc/molven/LICENSE \
            share/doc/molven/copyright share/doc/molven/changelog.gz share/doc/molven/examples/cashin.dat; do
    [ -f "$root/$file" ] || fail "$file was not installed"
done
[ "$(find "$root" -name libmolven-desktop.so | wc -l)" -eq 1 ] || fail "the desktop module was not installed once"
[ ! -e "$root/bin/libmolven-desktop.so" ] || fail "the desktop module is beside the program"

# Icons: PNGs of their size (width and height in the header).
for size in 48 128 256; do
    icon="$root/share/icons/hicolor/${size}x${size}/apps/molven.png"
    [ -f "$icon" ] || fail "no $size px icon"
    header=$(od -An -tu1 -j16 -N8 "$icon" | tr -s ' ')
    expected=$(printf ' 0 0 %d %d 0 0 %d %d' $((size / 256)) $((size % 256)) $((size / 256)) $((size % 256)))
    [ "$header" = "$expected" ] || fail "$icon is not ${size}x$size: $header"
done
desktop-file-validate "$root/share/applications/molven.desktop" || fail "desktop entry"
zcat "$root/share/man/man1/molven.1.gz" | mandoc -T lint -W warning || fail "manual page"

# The completion offers exactly the options --help lists, and the display classes.
help_options=$("$program" --help | grep -oE '^  -[-a-zA-Z]+(, -[a-zA-Z])?' | tr -d ',' | tr ' ' '\n' | grep . | sort)
complete_words() {
    bash -c '. /usr/share/bash-completion/bash_completion; . "$1"; shift
             COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); COMP_LINE="$*"; COMP_POINT=${#COMP_LINE}
             _molven molven "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
             printf "%s\n" "${COMPREPLY[@]}"' completion "$root/share/bash-completion/completions/molven" "$@" | sort
}
[ "$(complete_words molven -)" = "$help_options" ] ||
    fail "completed options differ from --help's: $(complete_words molven - | tr '\n' ' ') / $(echo $help_options)"
[ "$(complete_words molven --display ega | tr '\n' ' ')" = "ega ega-lo ega-mono ega64 " ] || fail "display classes"
# The completion and the manual page list the display classes --help lists, the page in its order.
help_classes=$("$program" --help | sed -n '/--display CLASS/{n;p}' | tr -d ' ' | tr ',' ' ')
[ "$(complete_words molven --display '' | tr '\n' ' ')" = "$(printf '%s\n' $help_classes | sort | tr '\n' ' ')" ] ||
    fail "completed display classes differ from --help's"
page_classes=$(MANWIDTH=400 man -l "$root/share/man/man1/molven.1.gz" 2>/dev/null |
    sed -n 's/.*The display adapter to emulate: \([^.]*\)\..*/\1/p' | sed 's/ (the default)//; s/ or /, /' | tr -d ',')
[ -n "$help_classes" ] && [ "$page_classes" = "$help_classes" ] || fail "the manual page's display classes: $page_classes / $help_classes"

# From another folder, with a relative data file name.
work="$scratch/work"
mkdir -p "$work"
cp examples/cashin.dat "$work/"
(cd "$work" && "$program" --export installed.png cashin.dat >/dev/null) || fail "the installed --export failed"
(cd "$work" && "$build/molven" --export built.png cashin.dat >/dev/null) || fail "the built --export failed"
cmp -s "$work/installed.png" "$work/built.png" || fail "the installed program's export differs from the build's"

# Each icon holds the icon chart's three line colours on its opaque black
# tile and nothing else, and each line covers at least 3 % of the icon (a one-pixel line would cover about 1.5 %), so
# that it still reads at 48 pixels.
colours() { convert "$1" -alpha on -unique-colors txt:- | grep -v '^#' | awk '{print toupper($3)}' | sort | tr '\n' ' '; }
expected='#000000FF #55FF55FF #FF5555FF #FFFF55FF '
for size in 48 128 256; do
    icon="$root/share/icons/hicolor/${size}x${size}/apps/molven.png"
    [ "$(colours "$icon")" = "$expected" ] || fail "$size px icon colours $(colours "$icon"), expected $expected"
    for line in 55FF55 FF5555 FFFF55; do
        share=$(convert "$icon" -alpha off -fill black +opaque "#$line" -fill white -opaque "#$line" \
            -format '%[fx:mean*100]' info:)
        awk -v s="$share" 'BEGIN { exit !(s >= 3) }' || fail "$size px icon: the #$line line covers only $share %"
    done
done

# A windowed run under Xvfb, from the same folder, as the desktop entry starts
# it: its Exec line with %f a data file named in another case, in a folder
# whose name has a blank.
charts="$scratch/My Charts"
mkdir -p "$charts"
cp examples/cashin.dat "$charts/CashIn.dat"
exec_line=$(sed -n 's/^Exec=//p' "$root/share/applications/molven.desktop")
[ "$exec_line" = "molven %f" ] || fail "the desktop entry runs '$exec_line'"
(cd "$work" && "$source_dir/tools/xvfb-e2e.sh" "$root/bin/molven" "$scratch/window" 1 -- "$charts/CashIn.dat") ||
    fail "no window: $(cat "$scratch/window/script.log" "$scratch/window/err.txt" 2>/dev/null)"
(cd "$work" && "$program" --headless --shots "$scratch/headless" "$charts/CashIn.dat" >/dev/null) || fail "headless shots"
cmp -s "$scratch/window/shots/0001.png" "$scratch/headless/0001.png" ||
    fail "the window's first shot differs from the headless one: $(cat "$scratch/window/err.txt")"
grep -q "Cash In" "$scratch/window/shots/0001.txt" || fail "the window did not show the chart"
echo "== installed with DESTDIR: export, window, manual page, completion, desktop entry and icons"
