#!/usr/bin/env bash
# Builds the module (Release, as shipped) in build/release, then has the
# reference host render every shader with it into
# build/renders/contact-sheet.png (tools/render.sh; arguments go to it).
set -euo pipefail
source "$(dirname "$0")/common.sh"

echo "Building the module in build/release..."
configure release
build release Fennowick_shaders
echo "Module built: build/release/framework/Fennowick_shaders.so"
exec tools/render.sh "$@"
