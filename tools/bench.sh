#!/usr/bin/env bash
# Builds the benchmarks in build/release (Release; its preset in
# CMakePresets.json) and runs every one of them. Arguments go to each
# benchmark program, for example --benchmark_filter=Gray.
set -euo pipefail
source "$(dirname "$0")/common.sh"

configure release
mapfile -t benchmarks < <(cmake --build build/release --target help | sed -n 's/^\([a-z_]*_benchmark\): .*/\1/p' | sort)
echo "Building the benchmarks in build/release..."
build release "${benchmarks[@]}"
for benchmark in "${benchmarks[@]}"; do
  echo "== $benchmark"
  "$(find build/release/bench -type f -executable -name "$benchmark")" "$@"
done
