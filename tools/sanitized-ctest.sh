#!/bin/sh
# Runs the tests of a sanitizer build. Every report fails the run, also one
# written by a program that a test starts and whose exit status it ignores:
# the sanitizers write their reports into files, and any such file counts.
#
#   tools/sanitized-ctest.sh BUILD_DIR [ctest options...]
set -eu
cd "$(dirname "$0")/.."
BUILD="$1"
shift
case "$BUILD" in /*) ;; *) BUILD="$PWD/$BUILD" ;; esac
REPORTS="$BUILD/sanitizer-reports"
rm -rf "$REPORTS"
mkdir -p "$REPORTS"

export ASAN_OPTIONS="detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1:log_path=$REPORTS/asan"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:log_path=$REPORTS/ubsan"
export LSAN_OPTIONS="suppressions=$PWD/tools/lsan.supp:print_suppressions=0"

status=0
(cd "$BUILD" && ctest --output-on-failure -j"$(nproc)" "$@") || status=$?
if [ -n "$(ls -A "$REPORTS")" ]; then
    for report in "$REPORTS"/*; do
        echo "---- $report"
        head -80 "$report"
    done
    echo "sanitizer reports: $(ls "$REPORTS" | wc -l) (in $REPORTS)"
    exit 1
fi
[ "$status" -eq 0 ] || exit "$status"
echo "sanitizers: no report"
