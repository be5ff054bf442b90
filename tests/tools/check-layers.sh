#!/usr/bin/env bash
# The reference host is built in layers, each a folder of host/ with a
# static library of its own, listed here from the bottom up. A layer's files
# include only headers of its own layer and of the layers below it, and its
# CMakeLists.txt links only their libraries, so that no two layers call each
# other. Prints each include or link that reaches up, and fails when there is
# any, or when host/ holds a folder or a source that is no layer's.
set -euo pipefail
cd "$(dirname "$0")/../.."

layers=(core rendering classes tree commands editing preview)
libraries=(fennowick_host_core fennowick_rendering fennowick_classes fennowick_tree fennowick_commands
  fennowick_editing fennowick_preview)

# Each layer's place from the bottom.
declare -A rank
for index in "${!layers[@]}"; do
  rank[${layers[index]}]=$index
done

failed=0
problem() {
  echo "$*"
  failed=1
}

for entry in host/*; do
  name=$(basename "$entry")
  if [[ -d $entry && -z ${rank[$name]:-} ]]; then
    problem "$entry: a folder that is no layer of the host (${layers[*]})"
  elif [[ -f $entry && $name != CMakeLists.txt ]]; then
    problem "$entry: a file outside the host's layers"
  fi
done

for index in "${!layers[@]}"; do
  layer=${layers[index]}
  # Every include of a host header, as FILE:LINE:TEXT.
  while IFS= read -r found; do
    included=${found#*\"host/}
    reached=${included%%/*}
    if [[ $included != */* ]]; then
      problem "$found: includes a header outside the host's layers"
    elif [[ -z ${rank[$reached]:-} ]]; then
      problem "$found: includes host/$reached, which is no layer"
    elif ((rank[$reached] > index)); then
      problem "$found: the $layer layer includes the $reached layer, which lies above it"
    fi
  done < <(grep -rn --include='*.h' --include='*.cpp' --include='*.in' '^#include "host/' "host/$layer" || true)
  # The layer's build names no library above it, so links none.
  for above in "${!libraries[@]}"; do
    ((above > index)) || continue
    while IFS= read -r found; do
      problem "host/$layer/CMakeLists.txt:$found: the $layer layer links ${libraries[above]}, which lies above it"
    done < <(grep -nw "${libraries[above]}" "host/$layer/CMakeLists.txt" || true)
  done
done

exit "$failed"
