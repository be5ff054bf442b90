#!/usr/bin/env bash
# Builds the module (Release, as shipped) in build/release, then has the
# reference host render every shader with it into
# build/renders/contact-sheet.png. tools/render.sh does both: it builds the
# module and the renderer before it runs, and the arguments go to it.
# Relative paths among the arguments are the caller's.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

echo "Building the module in build/release..."
"$root/tools/render.sh" "$@"
echo "Module built: $root/build/release/framework/Fennowick_shaders.so"
