#!/bin/sh
# Builds the libFuzzer targets with clang and runs each one: first over its
# committed seed inputs, then fuzzing for a bounded time. Any crash, sanitizer
# report, failed check or hang fails the run; the input that caused it is left
# in <build>/fuzz-artifacts/<target>/.
#
#   tools/fuzz.sh [target...]        targets: data_file draw_commands whole_program line_editor
#                                    terminal_keys terminal_replies sixel_picture kitty_picture block_picture
#
# Environment: FUZZ_SECONDS (default 45) per target, FUZZ_BUILD (default
# build-fuzz), FUZZ_JOBS (default: the number of cores, at most 4) targets at once.
set -eu
cd "$(dirname "$0")/.."
SECONDS_EACH="${FUZZ_SECONDS:-45}"
BUILD="${FUZZ_BUILD:-build-fuzz}"
case "$BUILD" in /*) ;; *) BUILD="$PWD/$BUILD" ;; esac  # a target may change its folder
CORPUS="$PWD/fuzz/corpus"
JOBS="${FUZZ_JOBS:-$(nproc)}"
[ "$JOBS" -gt 4 ] && JOBS=4
TARGETS="${*:-data_file draw_commands whole_program line_editor terminal_keys terminal_replies sixel_picture kitty_picture block_picture}"

max_len() {
    case "$1" in
        draw_commands) echo 1024 ;;
        line_editor) echo 2048 ;;
        *) echo 4096 ;;
    esac
}

cmake --preset fuzz -B "$BUILD" >/dev/null
# shellcheck disable=SC2046
if ! cmake --build "$BUILD" -j"$(nproc)" --target $(for t in $TARGETS; do printf 'fuzz_%s ' "$t"; done) \
        >"$BUILD/fuzz-build.log" 2>&1; then
    tail -50 "$BUILD/fuzz-build.log"; echo "fuzz targets: the build failed"; exit 1
fi

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

# Runs one target; its output goes to a log, and the log's end is shown on failure.
run_target() {
    t="$1"
    binary="$BUILD/fuzz/fuzz_$t"
    work="$BUILD/fuzz-work/$t"
    artifacts="$BUILD/fuzz-artifacts/$t"
    log="$BUILD/fuzz-$t.log"
    mkdir -p "$work" "$artifacts"
    common="-timeout=25 -rss_limit_mb=2048 -max_len=$(max_len "$t") -artifact_prefix=$artifacts/"
    [ -f "$PWD/fuzz/$t.dict" ] && common="$common -dict=$PWD/fuzz/$t.dict"
    # shellcheck disable=SC2086
    if ! "$binary" $common "$CORPUS/$t"/* >"$log" 2>&1; then
        echo "fuzz $t: a seed input fails:"; tail -40 "$log"; return 1
    fi
    # shellcheck disable=SC2086
    if ! "$binary" $common -max_total_time="$SECONDS_EACH" -print_final_stats=1 \
            "$work" "$CORPUS/$t" >>"$log" 2>&1; then
        echo "fuzz $t: FAILED (inputs in $artifacts):"; tail -60 "$log"; return 1
    fi
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    echo "fuzz $t: ok, ${runs:-?} runs in ${SECONDS_EACH} s"
}

failed=0
running=0
pids=""
for t in $TARGETS; do
    run_target "$t" &
    pids="$pids $!"
    running=$((running + 1))
    if [ "$running" -ge "$JOBS" ]; then
        for p in $pids; do wait "$p" || failed=1; done
        pids=""
        running=0
    fi
done
for p in $pids; do wait "$p" || failed=1; done
[ "$failed" -eq 0 ] || { echo "fuzzing found a fault"; exit 1; }
echo "fuzzing: every target ran clean"
