#!/usr/bin/env bash
# Builds the module (Release, as shipped) in build/release, then has the
# reference host render every shader with it into
# build/renders/contact-sheet.png. tools/render.sh does both: it builds the
# module and the renderer before it runs, and the arguments go to it.
set -euo pipefail
cd "$(dirname "$0")/.."

echo "Building the module in build/release..."
tools/render.sh "$@"
echo "Module built: build/release/framework/Fennowick_shaders.so"
