# Cross build for 64-bit ARM Linux on a Debian x86-64 host: the aarch64-linux-gnu GCC, the arm64
# multiarch libraries (/usr/lib/aarch64-linux-gnu, their pkg-config files and CMake packages) and
# user-mode emulation to run what it builds (ctest, test discovery and the tests that start squeaky
# as a child process go through CMAKE_CROSSCOMPILING_EMULATOR). scripts/setup.sh aarch64 installs
# all of it.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
# GCC notes on aarch64 that the passing of some pairs changed in GCC 10.1: only code built by an
# older GCC could mind, and everything here is built by this one.
set(CMAKE_CXX_FLAGS_INIT "-Wno-psabi")
set(PKG_CONFIG_EXECUTABLE aarch64-linux-gnu-pkg-config CACHE FILEPATH "pkg-config for arm64 packages")

# The arm64 libc of the multiarch packages (/lib/ld-linux-aarch64.so.1) runs the binaries, so the
# emulator needs no sysroot of its own.
find_program(SQUEAKY_QEMU_AARCH64 qemu-aarch64 REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${SQUEAKY_QEMU_AARCH64})
