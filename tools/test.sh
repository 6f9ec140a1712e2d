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
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMOLVEN_TESTS=ON -DMOLVEN_WERROR=ON
cmake --build build -j"$(nproc)"
cd build
ctest --output-on-failure -j"$(nproc)" --output-log ctest.log
cd ..
echo "== install into a scratch folder (DESTDIR) and run what was installed"
tools/install-test.sh build

echo "== the window's X connection cut after every message of a short run"
tools/x11-cut-sweep.sh build

# The program without the window front-end, as on a machine without SDL2:
# the media library is not even looked for.
echo "== without the window (build-nosdl, Release)"
cmake -S . -B build-nosdl -DCMAKE_BUILD_TYPE=Release -DMOLVEN_SDL=OFF -DMOLVEN_WERROR=ON \
    -DCMAKE_DISABLE_FIND_PACKAGE_SDL2=ON >/dev/null
cmake --build build-nosdl -j"$(nproc)" >build-nosdl/build.log 2>&1 || { tail -50 build-nosdl/build.log; exit 1; }
(cd build-nosdl && ctest -j"$(nproc)" --output-on-failure >ctest.log 2>&1) || { tail -50 build-nosdl/ctest.log; exit 1; }
tail -1 build-nosdl/ctest.log

if [ "${MOLVEN_WEB:-1}" != 0 ]; then
    echo "== the web page in headless Chromium (build-web, tests/web)"
    mkdir -p build-web
    tools/build-web.sh >build-web/build.log 2>&1 || { tail -50 build-web/build.log; exit 1; }
    (cd tests/web && npm ci --no-audit --no-fund --loglevel=error && npm test)
    # The front-ends' one presentation again, the web canvas with them now.
    build/tests/e2e_tests --gtest_filter='OnePresentation.*' --gtest_brief=1
fi

if [ "${MOLVEN_QUICK:-0}" != 1 ]; then
    # Unoptimised: it builds in a third of the time and checks every access as written.
    echo "== every test with AddressSanitizer and UndefinedBehaviorSanitizer (build-asan)"
    cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DMOLVEN_SANITIZE=ON >/dev/null
    cmake --build build-asan -j"$(nproc)" >build-asan/build.log 2>&1 || { tail -50 build-asan/build.log; exit 1; }
    tools/sanitized-ctest.sh build-asan

    echo "== fuzz targets (build-fuzz)"
    tools/fuzz.sh
fi

echo "== summary of the normal run"
sed -n '/tests passed/,$p' build/ctest.log
