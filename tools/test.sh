#!/usr/bin/env bash
# Builds everything and runs the whole test suite. With --sanitize, does the
# same in a separate tree built with AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
tree=build/debug
options=(-DCMAKE_BUILD_TYPE=Debug)
if [[ "${1:-}" == "--sanitize" ]]; then
  tree=build/sanitize
  options=(-DCMAKE_BUILD_TYPE=Debug -DFENNOWICK_SANITIZE=ON)
  export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:abort_on_error=1"
  export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
fi
cmake -S . -B "$tree" -G Ninja "${options[@]}"
cmake --build "$tree"
ctest --test-dir "$tree" --output-on-failure -j "$(nproc)"
