#!/usr/bin/env bash
# Builds everything and runs the whole test suite, in one of four trees:
#   tools/test.sh              Debug, g++                          (build/debug)
#   tools/test.sh --release    Release as shipped, g++             (build/release)
#   tools/test.sh --sanitize   Debug, AddressSanitizer + UBSan     (build/sanitize)
#   tools/test.sh --clang      Debug, Debian's clang               (build/clang)
set -euo pipefail
cd "$(dirname "$0")/.."

compiler=(-DCMAKE_CXX_COMPILER=g++)
case "${1:-}" in
  "")
    tree=build/debug
    options=(-DCMAKE_BUILD_TYPE=Debug)
    ;;
  --release)
    tree=build/release
    options=(-DCMAKE_BUILD_TYPE=Release)
    ;;
  --sanitize)
    tree=build/sanitize
    options=(-DCMAKE_BUILD_TYPE=Debug -DFENNOWICK_SANITIZE=ON)
    export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:abort_on_error=1"
    export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
    ;;
  --clang)
    tree=build/clang
    options=(-DCMAKE_BUILD_TYPE=Debug)
    compiler=(-DCMAKE_CXX_COMPILER=clang++)
    ;;
  *)
    echo "usage: $0 [--release | --sanitize | --clang]" >&2
    exit 2
    ;;
esac

cmake -S . -B "$tree" -G Ninja "${compiler[@]}" "${options[@]}" -DFENNOWICK_TESTS=ON
cmake --build "$tree"
ctest --test-dir "$tree" --output-on-failure -j "$(nproc)"
