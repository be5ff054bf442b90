#!/usr/bin/env bash
# Builds the fuzz target (clang, libFuzzer, AddressSanitizer + UBSan) in
# build/fuzz (its preset in CMakePresets.json) and runs it from the committed
# seed corpus (tests/fuzz/corpus).
#   tools/fuzz.sh --ci            60 s in one process on a scratch copy of the seeds;
#                                 quiet unless it finds something (libFuzzer's
#                                 whole output: build/fuzz/ci.log)
#   tools/fuzz.sh [SECONDS] ...   a long run (default 600 s) in two processes,
#                                 growing build/fuzz/corpus; further arguments
#                                 go to libFuzzer
# A finding stops the run and leaves its input in build/fuzz/findings/;
# replay it with: build/fuzz/tests/fuzz/fennowick_fuzz FILE
set -euo pipefail
source "$(dirname "$0")/common.sh"

if [[ -n "${1:-}" && "$1" != --ci && ! "$1" =~ ^[0-9]+$ ]]; then
  echo "usage: $0 --ci | $0 [SECONDS] [libFuzzer arguments...]" >&2
  exit 2
fi

tree=build/fuzz
echo "Building the fuzz target in $tree..."
configure fuzz
build fuzz fennowick_fuzz

target="$tree/tests/fuzz/fennowick_fuzz"
findings="$tree/findings"
mkdir -p "$findings"
export UBSAN_OPTIONS="print_stacktrace=1"
# Inputs that run long (a Corners object is 48 MiB, made and zeroed at every
# run) get energy in proportion to their speed, so that they do not take the
# run's time from every other class.
common=(-artifact_prefix="$findings/" -timeout=10 -print_final_stats=1 -entropic_scale_per_exec_time=1)

if [[ "${1:-}" == "--ci" ]]; then
  corpus=$(mktemp -d)
  trap 'rm -rf "$corpus"' EXIT
  cp tests/fuzz/corpus/* "$corpus/"
  echo "Fuzzing for 60 s from the $(ls "$corpus" | wc -l) committed seeds..."
  log=$tree/ci.log
  if "$target" "${common[@]}" -max_total_time=60 "$corpus" >"$log" 2>&1; then
    grep -E '^Done [0-9]+ runs' "$log"
  else
    cat "$log"
    echo "The fuzz run failed; an input that fails is kept in $findings/."
    exit 1
  fi
else
  seconds=${1:-600}
  shift $(($# > 0 ? 1 : 0))
  corpus="$tree/corpus"
  mkdir -p "$corpus"
  cp -n tests/fuzz/corpus/* "$corpus/"
  "$target" "${common[@]}" -max_total_time="$seconds" -fork=2 "$corpus" "$@"
fi
