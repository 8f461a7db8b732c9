#!/usr/bin/env bash
# Builds the game, its tests and benchmarks for aarch64 (cmake/aarch64-linux-gnu.cmake), runs the
# tests under user-mode emulation (qemu-aarch64; the rendering tests on Mesa's arm64 software
# renderer), and checks that the aarch64 build plays the same game as the x86-64 release build:
# the same traces, frames and saves (tools/same_game.py, the tools.same_* tests).
#   bash scripts/test-aarch64.sh            everything
#   bash scripts/test-aarch64.sh -R Wash    ctest's own options pick the tests
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh aarch64
# The x86-64 squeaky the aarch64 one must agree with.
cmake --preset release >/dev/null
cmake --build --preset release --target squeaky
cmake --preset aarch64 -DSQUEAKY_REFERENCE_SQUEAKY="$PWD/build/release/app/squeaky" >/dev/null
cmake --build --preset aarch64
export SDL_VIDEODRIVER=offscreen
ctest --preset aarch64 "$@"
