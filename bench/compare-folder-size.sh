#!/bin/sh
# molven --export of the example chart in a folder of 5,000 other files
# beside the same export in a folder of its own, in hyperfine runs pinned to
# one core, in several rounds; the figures are the medians over the rounds
# of each round's median times and mean processor times (user and system).
# Three ways the data file's name meets the folder:
#   lower case    the file is cashin.dat: the capitalised name CASHIN.DAT is
#                 not there, so the folder's names are read once to match it
#   capitals      the file is CASHIN.DAT: found at once, no names read, but
#                 the sweep for leftover temporaries still reads them
#   elsewhere     the data file in a small folder, the export into the big
#                 one: the match reads the small one, the sweep the big one
#
#   bench/compare-folder-size.sh
#
# Environment: BENCH_BUILD (default build-bench), BENCH_CPU (default 0),
# BENCH_ROUNDS (default 5), BENCH_RUNS (default 100 runs a command a round),
# BENCH_FILES (default 5000), BENCH_MOLVEN (a program to time instead of the
# build's, e.g. an earlier build for a before and after).
set -eu
cd "$(dirname "$0")/.."
BUILD="${BENCH_BUILD:-build-bench}"
CPU="${BENCH_CPU:-0}"
ROUNDS="${BENCH_ROUNDS:-5}"
RUNS="${BENCH_RUNS:-100}"
FILES="${BENCH_FILES:-5000}"
command -v hyperfine >/dev/null || { echo "hyperfine is not installed (tools/install-deps.sh --bench installs it)" >&2; exit 1; }

if [ -n "${BENCH_MOLVEN:-}" ]; then
    MOLVEN="$(realpath "$BENCH_MOLVEN")"
else
    cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=Release -DMOLVEN_BENCHMARKS=ON -DMOLVEN_TESTS=OFF >/dev/null
    cmake --build "$BUILD" -j"$(nproc)" --target molven >"$BUILD/compare-build.log" 2>&1 ||
        { tail -40 "$BUILD/compare-build.log"; exit 1; }
    MOLVEN="$(cd "$BUILD" && pwd)/molven"
fi

WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
# Capitalised folder names, which the capitalised data file name finds as
# they are: only the folder that holds the data file is matched.
mkdir "$WORK/ALONE" "$WORK/CROWDED" "$WORK/DATA"
i=1
while [ "$i" -le "$FILES" ]; do : >"$WORK/CROWDED/other-file-$i.dat"; i=$((i + 1)); done
cp examples/cashin.dat "$WORK/DATA/cashin.dat"

echo "machine: $(lscpu | sed -n 's/^Model name: *//p' | head -1), $(nproc) cores; pinned to core $CPU"
echo "$(df -T "$WORK" | awk 'NR == 2 { print $2 }') file system; $FILES other files"
for way in "lower case" capitals elsewhere; do
    rm -f "$WORK"/ALONE/* "$WORK"/CROWDED/cashin.dat "$WORK"/CROWDED/CASHIN.DAT
    case "$way" in
        "lower case") file=cashin.dat ;;
        capitals) file=CASHIN.DAT ;;
    esac
    if [ "$way" = elsewhere ]; then
        alone="ALONE/out.png DATA/cashin.dat" crowded="CROWDED/out.png DATA/cashin.dat"
    else
        cp examples/cashin.dat "$WORK/ALONE/$file"
        cp examples/cashin.dat "$WORK/CROWDED/$file"
        alone="ALONE/out.png ALONE/$file" crowded="CROWDED/out.png CROWDED/$file"
    fi
    : >"$WORK/medians"
    for round in $(seq "$ROUNDS"); do
        (cd "$WORK" && taskset -c "$CPU" hyperfine -N --style basic --warmup 10 --runs "$RUNS" \
            --export-csv "$WORK/times.csv" -n alone "$MOLVEN --export $alone" \
            -n crowded "$MOLVEN --export $crowded") >"$WORK/log" 2>&1 || { cat "$WORK/log"; exit 1; }
        # The medians, then the mean processor times (user and system), which
        # waiting for a busy core does not change.
        awk -F, 'NR > 1 { median[$1] = $4 * 1000; cpu[$1] = ($5 + $6) * 1000 }
                 END { print median["alone"], median["crowded"], cpu["alone"], cpu["crowded"] }' \
            "$WORK/times.csv" >>"$WORK/medians"
    done
    column_median() {
        awk "{ print $1 }" "$WORK/medians" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
    }
    printf "%-11s alone %.2f ms, among %d files %.2f ms, ratio %.2f; processor time %.2f and %.2f ms, ratio %.2f\n" \
        "$way:" "$(column_median '$1')" "$FILES" "$(column_median '$2')" "$(column_median '$2 / $1')" \
        "$(column_median '$3')" "$(column_median '$4')" "$(column_median '$4 / $3')"
done
