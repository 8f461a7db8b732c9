#!/usr/bin/env bash
# Sets up, builds and runs every test (the rendering tests use SDL's offscreen driver).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
python3 tools/format_content.py --check content tests/content
cmake --preset release -DSQUEAKY_TESTS=ON -DSQUEAKY_BENCH=ON >/dev/null
cmake --build --preset release
export SDL_VIDEODRIVER=offscreen
ctest --preset release "$@"
