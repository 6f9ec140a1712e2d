#!/bin/sh
# Builds the benchmarks and runs them on one core, then sets each median
# beside its target:
#   loading and scaling the largest chart (15 years x 2184 points)   3 ms
#   one full redraw of it in mode 12                                 2 ms
#   the program as a whole process, --export of the example chart    5 ms
#   the same for the largest chart                                  10 ms
#   peak resident memory of a headless run of the largest chart     30 MB
# (grid and label figures are shown without a target; the noisy chart is the
# worst case for drawing).
#
#   tools/bench.sh [benchmark options...]     e.g. --benchmark_filter=Redraw
#
# Environment: BENCH_BUILD (default build-bench), BENCH_CPU (default 0), the
# core the benchmarks are pinned to; BENCH_REPETITIONS (default 15).
set -eu
cd "$(dirname "$0")/.."
BUILD="${BENCH_BUILD:-build-bench}"
CPU="${BENCH_CPU:-0}"
REPETITIONS="${BENCH_REPETITIONS:-15}"

cmake --preset bench -B "$BUILD" >/dev/null
cmake --build "$BUILD" -j"$(nproc)" --target molven_bench molven >"$BUILD/bench-build.log" 2>&1 ||
    { tail -40 "$BUILD/bench-build.log"; exit 1; }

echo "machine: $(nproc) cores, $(lscpu | sed -n 's/^Model name: *//p' | head -1); pinned to core $CPU"
OUT="$BUILD/bench-results.txt"
taskset -c "$CPU" "$BUILD/bench/molven_bench" --benchmark_repetitions="$REPETITIONS" \
    --benchmark_report_aggregates_only=true "$@" | tee "$OUT"

echo
echo "median against target:"
awk '
    function ms(value, unit) {
        if (unit == "ns") return value / 1e6
        if (unit == "us") return value / 1e3
        if (unit == "s") return value * 1e3
        return value
    }
    function show(label, value, target, unit) {
        printf "  %-52s %9.3f %s  (target %s %s: %s)\n", label, value, unit, target, unit, value < target ? "met" : "MISSED"
    }
    $1 ~ /_median$/ {
        name = $1; sub(/_median$/, "", name); sub(/\/real_time$/, "", name)
        t = ms($2, $3)
        if (name == "loadAndScaleLargestChart") show(name, t, 3, "ms")
        else if (name == "fullRedrawOfLargestChart/noisy:0") show(name, t, 2, "ms")
        else if (name == "exportExampleChart") show(name, t, 5, "ms")
        else if (name == "exportLargestChart/noisy:0") show(name, t, 10, "ms")
        else if (t < 0.1) printf "  %-52s %9.3f us\n", name, t * 1e3
        else printf "  %-52s %9.3f ms\n", name, t
        for (i = 4; i <= NF; ++i) if ($i ~ /^peak_RSS_MB=/) {
            split($i, kv, "=")
            if (name == "exportLargestChart/noisy:0") show(name " peak RSS", kv[2] + 0, 30, "MB")
        }
    }' "$OUT"

if command -v hyperfine >/dev/null 2>&1; then
    echo
    taskset -c "$CPU" hyperfine -N --warmup 3 \
        "$BUILD/molven --export $BUILD/bench-export.png examples/cashin.dat"
fi
