#!/usr/bin/env bash
# Runs clang-tidy (configuration: .clang-tidy) over every module, host, test
# and fuzz source, from a compilation database of its own (build/tidy, only
# configured, never built). Fails on any finding.
set -euo pipefail
cd "$(dirname "$0")/.."
tree=build/tidy
cmake -S . -B "$tree" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug \
  -DFENNOWICK_TESTS=ON -DFENNOWICK_FUZZ=ON >/dev/null
run-clang-tidy -p "$tree" -quiet -j "$(nproc)" "$PWD/(module|framework|shaders|fresnel|platform|host|tests)/"
