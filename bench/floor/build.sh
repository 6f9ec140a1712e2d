#!/bin/sh
# Builds the floor program, statically linked: bench/floor/build.sh [OUTPUT]
# (default build-bench/floor).
set -eu
cd "$(dirname "$0")/../.."
OUT="${1:-build-bench/floor}"
mkdir -p "$(dirname "$OUT")"
cc -std=c11 -O2 -Wall -Wextra -static bench/floor/floor.c -lz -o "$OUT"
