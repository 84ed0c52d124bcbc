#!/bin/sh
# Runs every benchmark program of a build folder.
BUILD=${1:-build}
found=0
for b in "$BUILD"/bench/bench_*; do
  [ -f "$b" ] && [ -x "$b" ] || continue
  found=1
  echo "== $(basename "$b")"
  "$b" --benchmark_min_time=0.2 || exit 1
done
[ "$found" = 1 ] || { echo "no benchmark program in $BUILD/bench" >&2; exit 1; }
