#!/usr/bin/env bash
# Tests the preview page in a headless chromium: builds the module, the
# preview server and the renderer in build/release (as tools/render.sh does),
# starts the server on a free port, runs tests/host/preview/page_test.py
# against it and stops the server however the test ends. Arguments go to the
# test (unittest's: -v, a test's name); `--screenshot FILE` also saves a
# picture of the page showing a nested tree there, as docs/preview.png is made:
#
#     tools/page-test.sh --screenshot docs/preview.png
set -euo pipefail
caller=$PWD
source "$(dirname "$0")/common.sh"

screenshot=
arguments=()
while (($#)); do
  case $1 in
  --screenshot)
    [[ $# -ge 2 ]] || { echo "tools/page-test.sh: --screenshot needs a file" >&2; exit 2; }
    [[ $2 = /* ]] && screenshot=$2 || screenshot=$caller/$2
    shift 2
    ;;
  *)
    arguments+=("$1")
    shift
    ;;
  esac
done

configure release
build release Fennowick_shaders fennowick_render fennowick_preview_program

# The server picks a free port itself (--port 0) and names it in its first line.
log=$(mktemp)
build/release/host/preview/fennowick_preview --port 0 >"$log" 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true; rm -f "$log"' EXIT

url=
for _ in $(seq 300); do
  url=$(sed -n 's/^Serving the preview at \(http:[^ ]*\)$/\1/p' "$log")
  [[ -n $url ]] && break
  kill -0 "$server" 2>/dev/null || { cat "$log" >&2; echo "tools/page-test.sh: the server stopped." >&2; exit 1; }
  sleep 0.1
done
[[ -n $url ]] || { cat "$log" >&2; echo "tools/page-test.sh: the server named no address." >&2; exit 1; }

# Debian's selenium belongs to the system's python.
python=/usr/bin/python3
[[ -x $python ]] || python=python3
PREVIEW_URL=$url RENDERER=$PWD/build/release/host/commands/fennowick_render PAGE_SCREENSHOT=$screenshot \
  "$python" tests/host/preview/page_test.py "${arguments[@]}"
