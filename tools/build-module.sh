#!/usr/bin/env bash
# Builds the module (Release) into build/release, then has the reference host
# render every shader with it into build/renders/contact-sheet.png.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DFENNOWICK_TESTS=OFF -DFENNOWICK_BENCHMARKS=OFF
cmake --build build/release --target Fennowick_shaders
echo "Module built: build/release/framework/Fennowick_shaders.so"
tools/render.sh "$@"
