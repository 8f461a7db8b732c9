#!/usr/bin/env bash
# Installs the Debian 12 packages that Squeaky builds, runs and tests with (python3 for the tools'
# tests and the kill test; clang 14 and its runtimes for the asan preset and the fuzz targets).
# As root it runs apt-get itself; otherwise it prints the one line to run and stops.
#   bash scripts/setup.sh           the x86-64 build
#   bash scripts/setup.sh aarch64   that, and the aarch64 cross build with its emulated runs
#                                   (adds the arm64 architecture to dpkg)
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config clang-format
  libsdl2-dev libbullet-dev libglm-dev nlohmann-json3-dev libstb-dev libfmt-dev libcli11-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libegl-dev libgles-dev libegl-mesa0 libgl1-mesa-dri fonts-dejavu-core
  python3
  clang-14 libclang-rt-14-dev
)
case "${1:-}" in
  "") ;;
  aarch64)
    # The cross compiler, user-mode emulation, and the arm64 builds of every library (Mesa's
    # software renderer included, for the rendering tests); header-only ones are shared.
    packages+=(
      g++-aarch64-linux-gnu qemu-user
      libsdl2-dev:arm64 libbullet-dev:arm64 libstb-dev:arm64 libfmt-dev:arm64
      libgtest-dev:arm64 libgmock-dev:arm64 libbenchmark-dev:arm64
      libegl-dev:arm64 libgles-dev:arm64 libegl-mesa0:arm64 libgl1-mesa-dri:arm64
    )
    ;;
  *)
    echo "setup.sh: unknown build \"$1\" (give none, or aarch64)" >&2
    exit 2
    ;;
esac
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
add_arm64=no
if [ "${1:-}" = aarch64 ] && ! dpkg --print-foreign-architectures | grep -qx arm64; then
  add_arm64=yes
fi
if [ "$(id -u)" -ne 0 ]; then
  echo "Missing packages. Run this once, then try again:"
  [ "$add_arm64" = no ] || echo "  sudo dpkg --add-architecture arm64"
  echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}"
  exit 1
fi
[ "$add_arm64" = no ] || dpkg --add-architecture arm64
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq "${missing[@]}"
