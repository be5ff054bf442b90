#!/usr/bin/env bash
# Runs the tools as people run them, on a checkout whose build/release
# tools/build-module.sh has built (CI runs this right after it): from another
# folder, where relative paths are the caller's, and, when run as root, as a
# user who may not write the checkout, where the tools say so and the
# renderer already built still runs. Prints one line per check; fails when
# any check does.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
scratch=$(mktemp -d)
# Named for this run, so that a picture written into the checkout by mistake
# is found, and removed, without touching anything else there.
output=check-tools-output.$$
trap 'rm -rf "$scratch" "${root:?}/$output"' EXIT
cd "$scratch"

# One class at the smallest size keeps each render short.
render=(--class Gray --size 8)
failed=0

pass() {
  echo "passed: $*"
}

fail() {
  echo "FAILED: $*"
  failed=1
}

skip() {
  echo "skipped: $*"
}

# run_elsewhere TOOL: runs the tool from the scratch folder with a relative
# --output, which must be taken from there.
run_elsewhere() {
  local tool=$1 log=$scratch/$1.log status=0
  rm -rf "${scratch:?}/$output" "${root:?}/$output"
  "$root/tools/$tool" "${render[@]}" --output "$output" >"$log" 2>&1 || status=$?
  if ((status != 0)); then
    fail "tools/$tool run from $scratch ended with status $status:"
    cat "$log"
  elif [[ -e $root/$output ]]; then
    fail "tools/$tool run from $scratch with --output $output wrote into $root/$output"
  elif [[ ! -f $output/contact-sheet.png ]]; then
    fail "tools/$tool run from $scratch with --output $output did not write $scratch/$output/contact-sheet.png"
  else
    pass "tools/$tool from another folder takes a relative --output from there"
  fi
}

run_elsewhere render.sh
run_elsewhere build-module.sh

# refuses TOOL [OPTION...]: the tool run by nobody, in a tree nobody may not
# write, must say so and stop.
refuses() {
  local tool=$1 expected="cannot write the build tree $tree as user nobody"
  shift
  if "${as_nobody[@]}" "$root/tools/$tool" "$@" >said 2>&1; then
    fail "tools/$tool as nobody succeeded in a tree nobody may not write"
  elif ! grep -qF "$expected" said || grep -q "Permission denied" said; then
    fail "tools/$tool as nobody did not say \"$expected\"; it said:"
    cat said
  else
    pass "tools/$tool says it cannot write the build tree of a checkout of another user's"
  fi
}

# A user who may not write the checkout: nobody, switched to by setpriv.
tree=$root/build/release
if ((EUID != 0)); then
  skip "running the tools as a user who may not write the checkout needs root, to switch to that user"
elif ! id nobody >/dev/null 2>&1 || ! command -v setpriv >/dev/null; then
  skip "running the tools as a user who may not write the checkout needs the user nobody and setpriv"
else
  as_nobody=(setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups)
  if ! "${as_nobody[@]}" test -x "$root/tools/render.sh"; then
    skip "nobody cannot reach $root, so cannot be shown what the tools say there"
  elif "${as_nobody[@]}" test -w "$tree"; then
    skip "nobody may write $tree, so there is nothing to refuse"
  else
    chmod a+rx "$scratch"
    mkdir "$scratch/nobody"
    chown nobody "$scratch/nobody"
    cd "$scratch/nobody"
    logs_before=$(cat "$tree"/*.log | cksum)
    refuses render.sh --list
    refuses test.sh --release
    if [[ $(cat "$tree"/*.log | cksum) != "$logs_before" ]]; then
      fail "the logs in $tree changed while nobody ran the tools"
    fi
    if ! "${as_nobody[@]}" "$tree/host/commands/fennowick_render" "${render[@]}" --output out >said 2>&1 ||
      [[ ! -f out/contact-sheet.png ]]; then
      fail "the built renderer run by nobody did not render into a folder of nobody's:"
      cat said
    else
      pass "the built renderer runs in a checkout its user may not write"
    fi
  fi
fi
exit "$failed"
