#!/usr/bin/env bash
# Serves the live preview page at http://127.0.0.1:8640/ (the address it
# prints once it listens): edit a shader tree in a browser and see its swatch.
# Every run first configures build/release (its preset in CMakePresets.json)
# and builds the module and the server there, showing its progress on a
# terminal; a failed build speaks on standard error. Arguments go to the
# server (tools/preview.sh --help lists them): --port N (0 for any free port),
# --host ADDRESS (loopback unless it says otherwise), --module PATH, taken
# from the caller's folder. A port in use ends it with status 2; Ctrl-C or
# SIGTERM stops it.
set -euo pipefail
caller=$PWD
source "$(dirname "$0")/common.sh"
exec 3>&2

configure release
build release Fennowick_shaders fennowick_preview_program
server=$PWD/build/release/host/preview/fennowick_preview
cd "$caller"
exec "$server" "$@"
