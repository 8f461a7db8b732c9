#!/usr/bin/env bash
# Sets up, builds and starts the game in a window.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset release -DSQUEAKY_TESTS=OFF -DSQUEAKY_BENCH=OFF >/dev/null
cmake --build --preset release --target squeaky
exec ./build/release/app/squeaky --content content "$@"
