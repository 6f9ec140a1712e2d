#!/bin/sh
# molven --export against gnuplot's png terminal drawing the same series
# (640 x 480, lines, a grid) and against the floor program (bench/floor),
# side by side in hyperfine runs pinned to one core:
#   the example chart (examples/cashin.dat),
#   the largest chart (15 years x 2184 points), wandering and noisy.
# Each chart gets several rounds of one hyperfine run of all three commands,
# so that a change in the machine's load between the commands of one round
# does not decide the ratio; the figures are the medians over the rounds of
# each round's medians and of each round's ratios, and the same of the mean
# processor times (user and system). Prints them, the ratios molven / gnuplot and
# molven / floor, and the size of molven's PNG. Where molven is linked
# statically, its dynamically linked twin (molven-dynamic) runs the same
# export beside it. Every command runs in the data file's folder with
# relative names, as a user would start it there.
#
#   bench/compare-gnuplot.sh
#
# Environment: BENCH_BUILD (default build-bench), BENCH_CPU (default 0),
# BENCH_ROUNDS (default 5), BENCH_RUNS (default 60 runs of each command a round).
set -eu
cd "$(dirname "$0")/.."
BUILD="${BENCH_BUILD:-build-bench}"
CPU="${BENCH_CPU:-0}"
ROUNDS="${BENCH_ROUNDS:-5}"
RUNS="${BENCH_RUNS:-60}"
for program in gnuplot hyperfine; do
    command -v "$program" >/dev/null ||
        { echo "$program is not installed (tools/install-deps.sh --bench installs it)" >&2; exit 1; }
done

cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=Release -DMOLVEN_BENCHMARKS=ON -DMOLVEN_TESTS=OFF >/dev/null
cmake --build "$BUILD" -j"$(nproc)" --target molven molven_bench >"$BUILD/compare-build.log" 2>&1 ||
    { tail -40 "$BUILD/compare-build.log"; exit 1; }
bench/floor/build.sh "$BUILD/floor"

BUILD="$(cd "$BUILD" && pwd)"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
cp examples/cashin.dat "$WORK/example.dat"
"$BUILD/bench/molven_bench" --write-largest-chart="$WORK/wandering.dat"
"$BUILD/bench/molven_bench" --write-noisy-chart="$WORK/noisy.dat"

# The values of a data file as gnuplot columns: the point number, then one
# column per year.
to_columns() {
    tr -d '\r' <"$1" | awk '
        { text = text " " $0 }
        END {
            gsub(/"[^"]*"/, " ", text)
            n = split(text, f, /[ ,\t]+/)
            k = 0
            for (i = 1; i <= n; ++i) if (f[i] != "") v[++k] = f[i]
            points = v[2]; years = v[4] - v[3] + 1
            for (p = 1; p <= points; ++p) {
                line = p
                for (y = 0; y < years; ++y) line = line " " v[4 + y * points + p]
                print line
            }
        }'
}

plot_script() {  # data file, years, output PNG
    cat <<EOF
set terminal png size 640,480
set output '$3'
set grid
set datafile missing "-999"
plot for [i=2:$(($2 + 1))] '$1' using 1:i with lines notitle
EOF
}

echo "machine: $(lscpu | sed -n 's/^Model name: *//p' | head -1), $(nproc) cores; pinned to core $CPU"
echo "gnuplot: $(gnuplot --version); hyperfine: $(hyperfine --version)"
for chart in example wandering noisy; do
    to_columns "$WORK/$chart.dat" >"$WORK/$chart.columns"
    years=$(awk 'NR == 1 { print NF - 1 }' "$WORK/$chart.columns")
    plot_script "$chart.columns" "$years" "$chart-gnuplot.png" >"$WORK/$chart.gp"
    echo
    echo "== $chart chart ($years years)"
    : >"$WORK/$chart.medians"
    for round in $(seq "$ROUNDS"); do
        set -- -n molven "$BUILD/molven --export $chart-molven.png $chart.dat" \
            -n gnuplot "gnuplot $chart.gp" \
            -n floor "$BUILD/floor $chart.dat $chart-floor.png"
        [ ! -x "$BUILD/molven-dynamic" ] ||
            set -- "$@" -n molven-dynamic "$BUILD/molven-dynamic --export $chart-dynamic.png $chart.dat"
        (cd "$WORK" && taskset -c "$CPU" hyperfine -N --style basic --warmup 10 --runs "$RUNS" \
            --export-csv "$chart.csv" "$@") >"$WORK/$chart.log" 2>&1 || { cat "$WORK/$chart.log"; exit 1; }
        # One line a round: the medians of molven, gnuplot, the floor and the
        # dynamically linked twin (0 without one), in ms.
        # Then the same four as mean processor times (user and system), which
        # waiting for a busy core does not lengthen.
        awk -F, 'NR > 1 { median[$1] = $4 * 1000; cpu[$1] = ($5 + $6) * 1000 }
                 END { print median["molven"], median["gnuplot"], median["floor"], median["molven-dynamic"] + 0,
                             cpu["molven"], cpu["gnuplot"], cpu["floor"], cpu["molven-dynamic"] + 0 }' \
            "$WORK/$chart.csv" >>"$WORK/$chart.medians"
    done
    column_median() {  # awk expression over a round's line
        awk "{ print $1 }" "$WORK/$chart.medians" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
    }
    printf "  median of %d rounds: molven %.2f ms, gnuplot %.2f ms, floor %.2f ms\n" "$ROUNDS" \
        "$(column_median '$1')" "$(column_median '$2')" "$(column_median '$3')"
    printf "  molven / gnuplot %.3f, molven / floor %.2f\n" "$(column_median '$1 / $2')" "$(column_median '$1 / $3')"
    [ ! -x "$BUILD/molven-dynamic" ] || printf "  molven-dynamic %.2f ms, molven / molven-dynamic %.2f\n" \
        "$(column_median '$4')" "$(column_median '$1 / $4')"
    printf "  processor time: molven %.2f ms, gnuplot %.2f ms, floor %.2f ms; / gnuplot %.3f, / floor %.2f\n" \
        "$(column_median '$5')" "$(column_median '$6')" "$(column_median '$7')" "$(column_median '$5 / $6')" \
        "$(column_median '$5 / $7')"
    [ ! -x "$BUILD/molven-dynamic" ] || printf "  processor time: molven-dynamic %.2f ms, molven / molven-dynamic %.2f\n" \
        "$(column_median '$8')" "$(column_median '$5 / $8')"
    echo "  molven's PNG: $(wc -c <"$WORK/$chart-molven.png") bytes"
done
