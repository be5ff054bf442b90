#!/usr/bin/env bash
# Builds everything and runs the whole test suite in one of four trees, each
# configured by its preset in CMakePresets.json:
#   tools/test.sh              Debug, g++                          (build/debug)
#   tools/test.sh --release    Release as shipped, g++             (build/release)
#   tools/test.sh --sanitize   Debug, AddressSanitizer + UBSan     (build/sanitize)
#   tools/test.sh --clang      Debug, Debian's clang               (build/clang)
# Quiet when everything passes: one line saying what runs, then ctest's count
# ("100% tests passed, 0 tests failed out of N"); on a terminal one more line,
# rewritten in place and cleared at the end, counts the build's steps and the
# tests meanwhile. What fails is printed whole:
# the compiler's messages, or each failing test's output and ctest's summary.
# The full logs stay in the tree: configure.log, build.log, test.log.
set -euo pipefail
source "$(dirname "$0")/common.sh"

case "${1:-}" in
  "") preset=debug ;;
  --release) preset=release ;;
  --sanitize) preset=sanitize ;;
  --clang) preset=clang ;;
  *)
    echo "usage: $0 [--release | --sanitize | --clang]" >&2
    exit 2
    ;;
esac
tree=build/$preset

echo "Building $tree and running every test..."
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
if run_logged "$log" "testing $tree" '^ *([0-9]+/[0-9]+) Test +#' ctest --preset "$preset" -j "$(nproc)"; then
  grep -E '^[0-9]+% tests passed' "$log"
else
  # Leave out the lines of the tests that started and passed.
  grep -vE '^ *Start +[0-9]+: |^ *[0-9]+/[0-9]+ Test +#[0-9]+: .* Passed +[0-9.]+ sec$' "$log" || true
  exit 1
fi
