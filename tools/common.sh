# Sourced by the other tools, not a command of its own. Every build tree is
# build/PRESET, configured only from its preset in CMakePresets.json, so no
# tool configures another's tree a different way. Configuring and building
# leave nothing behind when they work: on a terminal one line, rewritten in
# place and cleared at the end, says what they are doing; in a log they are
# silent. When they fail, their whole output goes to the tools' report
# stream (file descriptor 3: standard output unless a tool moves it),
# without ninja's one line per finished step.

cd "$(dirname "${BASH_SOURCE[0]}")/.."
exec 3>&1

# writable TREE: whether this user may write the tree and the logs kept in it.
writable() {
  local file
  for file in "$1" "$1"/*.log; do
    [[ ! -e $file || -w $file ]] || return 1
  done
}

# configure PRESET: (re)configures build/PRESET; quick when nothing changed.
# A tree this user may not write, as in a checkout of another user's, stops
# the tool before anything runs.
configure() {
  local tree=build/$1
  if ! mkdir -p "$tree" 2>/dev/null || ! writable "$tree"; then
    echo "tools/$(basename "$0"): cannot write the build tree $PWD/$tree as user $(id -un):" \
      "the tools configure and build there before they run. Run them as a user who may write $PWD/build." >&3
    exit 1
  fi
  show_status "configuring $tree"
  if ! cmake --preset "$1" >"$tree/configure.log" 2>&1; then
    clear_status
    cat "$tree/configure.log" >&3
    echo "Configuring $tree failed (the output above: $tree/configure.log)." >&3
    exit 1
  fi
  clear_status
}

# build PRESET [TARGET...]: builds the targets (everything when none are
# named) in build/PRESET. On a terminal, ninja's step count shows meanwhile.
build() {
  local preset=$1
  shift
  local tree=build/$preset log=build/$preset/build.log
  local targets=()
  (($# == 0)) || targets=(--target "$@")
  if ! run_logged "$log" "building $tree" '^\[([0-9]+/[0-9]+)\] ' cmake --build --preset "$preset" "${targets[@]}"; then
    grep -v '^\[[0-9]*/[0-9]*\] ' "$log" >&3 || true
    echo "Building $tree failed (the whole output: $log)." >&3
    exit 1
  fi
}

# run_logged LOG TEXT PATTERN COMMAND...: runs the command with its whole
# output in LOG. On a terminal the status line says TEXT meanwhile, with the
# count (like 12/340) PATTERN's first group takes from the latest line that
# has one.
run_logged() {
  local log=$1 text=$2 pattern=$3
  shift 3
  if [[ ! -t 3 ]]; then
    "$@" >"$log" 2>&1
    return
  fi
  show_status "$text"
  local status=0
  "$@" 2>&1 | tee "$log" | show_counts "$text" "$pattern" || status=$?
  clear_status
  return "$status"
}

# show_counts TEXT PATTERN: shows TEXT and the count of each line read that
# PATTERN matches, as it comes. Read by the shell, line by line: mawk,
# Debian's awk, reads a pipe in blocks and would show nothing until the
# command ends.
show_counts() {
  local line
  while IFS= read -r line; do
    if [[ $line =~ $2 ]]; then
      show_status "$1: ${BASH_REMATCH[1]}"
    fi
  done
}

# show_status TEXT: on a terminal, replaces the status line with TEXT.
show_status() {
  [[ ! -t 3 ]] || printf '\r\033[K  %s ' "$1" >&3
}

# clear_status: on a terminal, clears the status line, so that what the
# tool prints next stands as it would in a log.
clear_status() {
  [[ ! -t 3 ]] || printf '\r\033[K' >&3
}
