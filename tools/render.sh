#!/usr/bin/env bash
# Renders a swatch of every shader class and parameter set, with a labelled
# contact sheet, into build/renders. Every run first configures build/release
# (its preset in CMakePresets.json) and builds the module and the renderer
# there, which takes a moment when nothing changed. That build speaks on
# standard error alone (its progress on a terminal, its output if it fails),
# so standard output holds the renderer's own text alone. Arguments go to the
# renderer (tools/render.sh --help lists them, and what --output does to a
# folder that holds files already); the renderer's own default is
# build/renders. The renderer runs in the caller's folder, so that relative
# paths given to it (--output, --module) are the caller's.
set -euo pipefail
caller=$PWD
source "$(dirname "$0")/common.sh"
exec 3>&2

configure release
build release Fennowick_shaders fennowick_render
renderer=$PWD/build/release/host/commands/fennowick_render
cd "$caller"
exec "$renderer" "$@"
