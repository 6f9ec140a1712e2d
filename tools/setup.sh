#!/bin/sh
# Installs what the build needs, builds, and shows the example chart.
set -eu
cd "$(dirname "$0")/.."
tools/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
cmake --build build -j"$(nproc)"
exec build/molven examples/cashin.dat
