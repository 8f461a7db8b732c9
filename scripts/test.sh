#!/usr/bin/env bash
# Sets up, builds and runs every test (the rendering tests use SDL's offscreen driver).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset release -DSQUEAKY_TESTS=ON -DSQUEAKY_BENCH=ON >/dev/null
cmake --build --preset release
export SDL_VIDEODRIVER=offscreen
ctest --preset release "$@"
# The settings store against a few hundred kills in the middle of its saves (ctest runs 25)
python3 tools/kill_test.py --squeaky build/release/app/squeaky --rounds 300
