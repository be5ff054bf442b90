#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, AddressSanitizer + UBSan) in
# build/fuzz (its preset in CMakePresets.json) and runs them from their seeds:
# the module's target from the committed corpus (tests/fuzz/corpus), the tree
# reader's from the contact sheet's trees (host/tree/sheet), the preview
# server's request handling from a few requests (tests/fuzz/preview-corpus).
#   tools/fuzz.sh --ci            60 s of the module's target, 30 s of the
#                                 tree reader's and 20 s of the preview's,
#                                 each in one process on a scratch copy of
#                                 its seeds; quiet unless one finds something
#                                 (libFuzzer's whole output: build/fuzz/ci.log)
#   tools/fuzz.sh [SECONDS] ...   a long run of the module's target (default
#                                 600 s) in two processes, growing
#                                 build/fuzz/corpus; further arguments go to
#                                 libFuzzer
#   tools/fuzz.sh --tree [SECONDS] ...
#                                 the same for the tree reader's target,
#                                 growing build/fuzz/tree-corpus
#   tools/fuzz.sh --preview [SECONDS] ...
#                                 the same for the preview's target, growing
#                                 build/fuzz/preview-corpus
# A finding stops the run and leaves its input in build/fuzz/findings/;
# replay it with: build/fuzz/tests/fuzz/fennowick_fuzz FILE
set -euo pipefail
source "$(dirname "$0")/common.sh"

if [[ -n "${1:-}" && "$1" != --ci && "$1" != --tree && "$1" != --preview && ! "$1" =~ ^[0-9]+$ ]]; then
  echo "usage: $0 --ci | $0 [--tree | --preview] [SECONDS] [libFuzzer arguments...]" >&2
  exit 2
fi

tree=build/fuzz
echo "Building the fuzz target in $tree..."
configure fuzz
build fuzz fennowick_fuzz fennowick_tree_fuzz fennowick_preview_fuzz

target="$tree/tests/fuzz/fennowick_fuzz"
treeTarget="$tree/tests/fuzz/fennowick_tree_fuzz"
previewTarget="$tree/tests/fuzz/fennowick_preview_fuzz"
findings="$tree/findings"
mkdir -p "$findings"
export UBSAN_OPTIONS="print_stacktrace=1"
# Inputs that run long (a Corners object is 48 MiB, made and zeroed at every
# run) get energy in proportion to their speed, so that they do not take the
# run's time from every other class.
common=(-artifact_prefix="$findings/" -timeout=10 -print_final_stats=1 -entropic_scale_per_exec_time=1)

scratch=()
trap 'rm -rf "${scratch[@]}"' EXIT

# Runs `target` for `seconds` on a scratch copy of the seed files given
# after them; quiet unless it finds something.
ci_run() {
  local target=$1 seconds=$2
  shift 2
  local corpus
  corpus=$(mktemp -d)
  scratch+=("$corpus")
  cp "$@" "$corpus/"
  echo "Fuzzing $(basename "$target") for $seconds s from the $(ls "$corpus" | wc -l) committed seeds..."
  local log=$tree/ci.log
  if "$target" "${common[@]}" -max_total_time="$seconds" "$corpus" >"$log" 2>&1; then
    grep -E '^Done [0-9]+ runs' "$log"
  else
    cat "$log"
    echo "The fuzz run failed; an input that fails is kept in $findings/."
    exit 1
  fi
}

if [[ "${1:-}" == "--ci" ]]; then
  ci_run "$target" 60 tests/fuzz/corpus/*
  ci_run "$treeTarget" 30 host/tree/sheet/*.json
  ci_run "$previewTarget" 20 tests/fuzz/preview-corpus/*
else
  seeds=(tests/fuzz/corpus/*)
  corpus="$tree/corpus"
  if [[ "${1:-}" == "--tree" ]]; then
    shift
    target=$treeTarget
    seeds=(host/tree/sheet/*.json)
    corpus="$tree/tree-corpus"
  elif [[ "${1:-}" == "--preview" ]]; then
    shift
    target=$previewTarget
    seeds=(tests/fuzz/preview-corpus/*)
    corpus="$tree/preview-corpus"
  fi
  seconds=${1:-600}
  shift $(($# > 0 ? 1 : 0))
  mkdir -p "$corpus"
  cp -n "${seeds[@]}" "$corpus/"
  "$target" "${common[@]}" -max_total_time="$seconds" -fork=2 "$corpus" "$@"
fi
