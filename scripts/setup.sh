#!/usr/bin/env bash
# Installs the Debian 12 packages that Squeaky builds, runs and tests with (python3 for the tools'
# tests and the kill test; clang 14 and its runtimes for the asan preset and the fuzz targets).
# As root it runs apt-get itself; otherwise it prints the one line to run and stops.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config clang-format
  libsdl2-dev libbullet-dev libglm-dev nlohmann-json3-dev libstb-dev libfmt-dev libcli11-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libegl-dev libgles-dev libegl-mesa0 libgl1-mesa-dri fonts-dejavu-core
  python3
  clang-14 libclang-rt-14-dev
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
if [ "$(id -u)" -ne 0 ]; then
  echo "Missing packages. Run this once, then try again:"
  echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}"
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq "${missing[@]}"
