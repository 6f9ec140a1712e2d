#!/bin/sh
# molven --export against gnuplot's png terminal drawing the same series
# (640 x 480, lines, a grid) and against the floor program (bench/floor),
# side by side in one hyperfine run per chart, pinned to one core:
#   the example chart (examples/cashin.dat),
#   the largest chart (15 years x 2184 points), wandering and noisy.
# Prints each chart's medians and the ratios molven / gnuplot and
# molven / floor, and the size of molven's PNG of the example.
#
#   bench/compare-gnuplot.sh
#
# Environment: BENCH_BUILD (default build-bench), BENCH_CPU (default 0),
# BENCH_RUNS (default 200 runs of each command).
set -eu
cd "$(dirname "$0")/.."
BUILD="${BENCH_BUILD:-build-bench}"
CPU="${BENCH_CPU:-0}"
RUNS="${BENCH_RUNS:-200}"

cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=Release -DMOLVEN_BENCHMARKS=ON -DMOLVEN_TESTS=OFF >/dev/null
cmake --build "$BUILD" -j"$(nproc)" --target molven molven_bench >"$BUILD/compare-build.log" 2>&1 ||
    { tail -40 "$BUILD/compare-build.log"; exit 1; }
bench/floor/build.sh "$BUILD/floor"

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
    plot_script "$WORK/$chart.columns" "$years" "$WORK/$chart-gnuplot.png" >"$WORK/$chart.gp"
    echo
    echo "== $chart chart ($years years)"
    taskset -c "$CPU" hyperfine -N --style basic --warmup 10 --runs "$RUNS" --export-csv "$WORK/$chart.csv" \
        -n molven "$BUILD/molven --export $WORK/$chart-molven.png $WORK/$chart.dat" \
        -n gnuplot "gnuplot $WORK/$chart.gp" \
        -n floor "$BUILD/floor $WORK/$chart.dat $WORK/$chart-floor.png" >"$WORK/$chart.log" 2>&1 ||
        { cat "$WORK/$chart.log"; exit 1; }
    awk -F, '
        NR > 1 { median[$1] = $4 * 1000 }
        END {
            printf "  median: molven %.2f ms, gnuplot %.2f ms, floor %.2f ms\n", median["molven"], median["gnuplot"], median["floor"]
            printf "  molven / gnuplot %.3f, molven / floor %.2f\n", median["molven"] / median["gnuplot"], median["molven"] / median["floor"]
        }' "$WORK/$chart.csv"
    echo "  molven's PNG: $(wc -c <"$WORK/$chart-molven.png") bytes"
done
