#!/usr/bin/env bash
# Builds the module and the reference host's renderer (Release, build/release)
# and renders a swatch of every shader class and parameter set, with a
# labelled contact sheet, into build/renders. Arguments go to the renderer
# (tools/render.sh --help lists them); --output replaces the folder.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DFENNOWICK_TESTS=OFF -DFENNOWICK_BENCHMARKS=OFF >/dev/null
cmake --build build/release --target Fennowick_shaders fennowick_render
build/release/host/swatch/fennowick_render --output build/renders "$@"
