#!/usr/bin/env bash
# Builds the game, its tests and benchmarks for aarch64 (cmake/aarch64-linux-gnu.cmake), runs the
# tests under user-mode emulation (qemu-aarch64; the rendering tests on Mesa's arm64 software
# renderer), and checks that the aarch64 build plays the same game as the x86-64 release build:
# the same traces, frames and saves (tools/same_game.py, the tools.same_* tests).
#   bash scripts/test-aarch64.sh            everything
#   bash scripts/test-aarch64.sh -R Wash    ctest's own options pick the tests
#   bash scripts/test-aarch64.sh --ci       CI's share: the aarch64 squeaky and the tools.same_*
#                                           tests, which play it against the x86-64 one; the unit
#                                           tests under emulation (the maths of core, tween,
#                                           particles, physics among them) would take CI past its
#                                           time on two cores (docs/android.md has the figures)
set -euo pipefail
cd "$(dirname "$0")/.."
ci=no
if [ "${1:-}" = --ci ]; then
  ci=yes
  shift
fi
bash scripts/setup.sh aarch64
# The x86-64 squeaky the aarch64 one must agree with.
cmake --preset release >/dev/null
cmake --build --preset release --target squeaky
cmake --preset aarch64 -DSQUEAKY_REFERENCE_SQUEAKY="$PWD/build/release/app/squeaky" >/dev/null
export SDL_VIDEODRIVER=offscreen
if [ "$ci" = yes ]; then
  cmake --build --preset aarch64 --target squeaky
  ctest --preset aarch64 -R '^tools[.]same_' "$@"
else
  cmake --build --preset aarch64
  ctest --preset aarch64 "$@"
fi
