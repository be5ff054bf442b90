#!/usr/bin/env bash
# Builds everything and runs the whole test suite in one of four trees, each
# configured by its preset in CMakePresets.json, or the tests of threads that
# render under ThreadSanitizer in a fifth:
#   tools/test.sh              Debug, g++                          (build/debug)
#   tools/test.sh --release    Release as shipped, g++             (build/release)
#   tools/test.sh --sanitize   Debug, AddressSanitizer + UBSan     (build/sanitize)
#   tools/test.sh --clang      Debug, Debian's clang               (build/clang)
#   tools/test.sh --tsan       Debug, ThreadSanitizer              (build/tsan)
# Quiet when everything passes: one line saying what runs, then ctest's count
# ("100% tests passed, 0 tests failed out of N"). What fails is printed whole:
# the compiler's messages, or each failing test's output and ctest's summary.
# The full logs stay in the tree: configure.log, build.log, test.log.
set -euo pipefail
source "$(dirname "$0")/common.sh"

case "${1:-}" in
  "") preset=debug ;;
  --release) preset=release ;;
  --sanitize) preset=sanitize ;;
  --clang) preset=clang ;;
  --tsan) preset=tsan ;;
  *)
    echo "usage: $0 [--release | --sanitize | --clang | --tsan]" >&2
    exit 2
    ;;
esac
tree=build/$preset

if [[ $preset == tsan ]]; then
  echo "Building $tree and running the tests of threads that render..."
else
  echo "Building $tree and running every test..."
fi
configure "$preset"
build "$preset"

# gtest names each case of a parameterised test by printing it; a case type
# without a printer shows as a dump of its bytes, which holds addresses and
# padding and changes from run to run.
if dumped=$(ctest --preset "$preset" -N | grep -e '-byte object <' | sed 's/ *# GetParam() = .*//'); then
  echo "$dumped"
  echo "These parameterised tests print their case as bytes: give the case's type a PrintTo (see tests/CaseNames.h)."
  exit 1
fi

log=$tree/test.log
if ctest --preset "$preset" -j "$(nproc)" >"$log" 2>&1; then
  grep -E '^[0-9]+% tests passed' "$log"
else
  # Leave out the lines of the tests that started and passed.
  grep -vE '^ *Start +[0-9]+: |^ *[0-9]+/[0-9]+ Test +#[0-9]+: .* Passed +[0-9.]+ sec$' "$log" || true
  exit 1
fi
