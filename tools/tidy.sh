#!/usr/bin/env bash
# Runs clang-tidy (configuration: .clang-tidy) over every module, host, test
# and fuzz source, from the compilation database of build/tidy (its preset in
# CMakePresets.json; configured only, never built), one process per core.
# Prints each finding once (a header's finding is seen from every source that
# includes it), then one line: files checked, findings. Fails on any finding.
set -euo pipefail
source "$(dirname "$0")/common.sh"

tree=build/tidy
configure tidy

mapfile -t files < <(sed -n 's/^  "file": "\(.*\)",\{0,1\}$/\1/p' "$tree/compile_commands.json" |
  grep -E "^$PWD/(module|framework|shaders|fresnel|platform|host|tests)/" | sort -u)
if ((${#files[@]} == 0)); then
  echo "No sources found in $tree/compile_commands.json." >&2
  exit 1
fi

echo "Running clang-tidy over ${#files[@]} files..."
output=$tree/output
rm -rf "$output"
mkdir -p "$output"
# One output file per source; a source whose clang-tidy fails is listed in
# $output/failed.
printf '%s\n' "${files[@]}" | xargs -d '\n' -P "$(nproc)" -I{} sh -c \
  'clang-tidy -p "$1" --quiet "$2" >"$3/$(echo "$2" | tr / _).txt" 2>&1 || echo "$2" >>"$3/failed"' \
  _ "$tree" {} "$output"

# Drop clang's per-file counts ("N warnings generated."), which say nothing
# about findings; print each finding (a diagnostic line with its notes and
# source excerpt) once, and count them.
findings=$(awk -v counted="$output/count" '
  FNR == 1 { keep = 1 }
  /^[0-9]+ warnings? generated\.$/ || /^Suppressed [0-9]+ warnings? / || /^Use -header-filter=/ { next }
  /^[^ ]+:[0-9]+:[0-9]+: (warning|error): / {
    keep = !($0 in seen)
    seen[$0] = 1
    if (keep) count++
  }
  keep { print }
  END { print count + 0 > counted }
' "$output"/*.txt)
count=$(cat "$output/count")
[[ -z "$findings" ]] || echo "$findings"

failed=0
[[ -f "$output/failed" ]] && failed=$(wc -l <"$output/failed")
echo "clang-tidy: ${#files[@]} files checked, $count finding$( ((count == 1)) || echo s)"
if ((count > 0)); then
  exit 1
elif ((failed > 0)); then
  echo "clang-tidy itself failed on $failed files (listed in $output/failed)."
  exit 1
fi
