#!/usr/bin/env bash
# Builds the benchmarks (Release) and runs every one of them.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DFENNOWICK_TESTS=OFF -DFENNOWICK_BENCHMARKS=ON
cmake --build build/release
for benchmark in $(find build/release/bench -type f -executable -name '*_benchmark' | sort); do
  echo "== ${benchmark##*/}"
  "$benchmark" "$@"
done
