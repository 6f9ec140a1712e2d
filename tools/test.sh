#!/bin/sh
# Installs what the tests need, builds and runs every test, and checks an
# install of that build into a scratch folder; cuts the window's X
# connection after every message of a short run; builds the web page and runs
# its browser tests; then builds again with the
# address and undefined-behaviour sanitizers and runs every test there; then
# runs each fuzz target for a bounded time. Ends with ctest's summary of the normal run.
#
#   MOLVEN_QUICK=1 tools/test.sh    the normal build and its tests only
#   MOLVEN_WEB=0 tools/test.sh      without the web page's build and browser tests
set -eu
cd "$(dirname "$0")/.."
tools/install-deps.sh
# Every build below is a preset of CMakePresets.json; the normal one's tests
# include the install into a scratch folder (tools/install-test.sh).
cmake --preset default
cmake --build --preset default -j"$(nproc)"
ctest --preset default -j"$(nproc)" --output-log build/ctest.log

echo "== the window's X connection cut after every message of a short run"
tools/x11-cut-sweep.sh build

# The program without the window front-end, as on a machine without SDL2:
# the media library is not even looked for.
echo "== without the desktop front-end (build-no-desktop, Release)"
cmake --preset no-desktop >/dev/null
cmake --build --preset no-desktop -j"$(nproc)" >build-no-desktop/build.log 2>&1 || { tail -50 build-no-desktop/build.log; exit 1; }
ctest --preset no-desktop -j"$(nproc)" >build-no-desktop/ctest.log 2>&1 || { tail -50 build-no-desktop/ctest.log; exit 1; }
tail -1 build-no-desktop/ctest.log

if [ "${MOLVEN_WEB:-1}" != 0 ]; then
    echo "== the web page in headless Chromium (build-web, tests/web)"
    mkdir -p build-web
    tools/build-web.sh >build-web/build.log 2>&1 || { tail -50 build-web/build.log; exit 1; }
    ctest --preset web
    # The front-ends' one presentation again, the web canvas with them now.
    build/tests/e2e_tests --gtest_filter='OnePresentation.*' --gtest_brief=1
fi

if [ "${MOLVEN_QUICK:-0}" != 1 ]; then
    # Unoptimised: it builds in a third of the time and checks every access as written.
    echo "== every test with AddressSanitizer and UndefinedBehaviorSanitizer (build-asan)"
    cmake --preset asan >/dev/null
    cmake --build --preset asan -j"$(nproc)" >build-asan/build.log 2>&1 || { tail -50 build-asan/build.log; exit 1; }
    tools/sanitized-ctest.sh build-asan

    echo "== fuzz targets (build-fuzz)"
    tools/fuzz.sh
fi

echo "== summary of the normal run"
sed -n '/tests passed/,$p' build/ctest.log
