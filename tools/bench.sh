#!/usr/bin/env bash
# Builds the benchmarks in build/release (Release; its preset in
# CMakePresets.json) and runs them. Arguments go to each benchmark program,
# for example --benchmark_filter=Gray; a program none of whose benchmarks the
# filter names is left out, and a filter that names none at all says so.
set -euo pipefail
source "$(dirname "$0")/common.sh"

configure release
mapfile -t benchmarks < <(cmake --build build/release --target help | sed -n 's/^\([a-z_]*_benchmark\): .*/\1/p' | sort)
echo "Building the benchmarks in build/release..."
build release "${benchmarks[@]}"
ran=0
for benchmark in "${benchmarks[@]}"; do
  program=$(find build/release/bench -type f -executable -name "$benchmark")
  [[ -n "$("$program" "$@" --benchmark_list_tests 2>/dev/null)" ]] || continue
  echo "== $benchmark"
  "$program" "$@"
  ran=$((ran + 1))
done
if ((ran == 0)); then
  echo "No benchmark matches the arguments: $*" >&2
  exit 1
fi
