#!/usr/bin/env bash
# Builds the whole tree for another processor and runs the test suite under qemu-user.
# usage: tools/cross-test.sh arm64 [ctest arguments...]
# Installs what it needs (the architecture in dpkg, the cross compiler, the :arm64 libraries and
# JDK, qemu), then configures into build-arm64/ (or $KELVO_CROSS_BUILD_DIR) with
# cmake/aarch64-linux-gnu.cmake, builds with $KELVO_JOBS jobs and runs CTest, every test program
# under qemu-aarch64. Further arguments go to ctest (for example -L fast, -LE jvm).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# shellcheck source=tools/jobs.sh
. "$root/tools/jobs.sh"

architecture=${1:-}
if [ "$architecture" != arm64 ]; then
  echo "usage: $0 arm64 [ctest arguments...]" >&2
  exit 2
fi
shift

sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
if ! dpkg --print-foreign-architectures | grep -qx arm64; then
  "${sudo_cmd[@]}" dpkg --add-architecture arm64
  "${sudo_cmd[@]}" apt-get update -qq
fi
# The build machine's tools (javac and jar compile the Java classes; the fonts are the assets'),
# then the target's compiler, libraries and JVM, and the emulator.
"$root/tools/install-packages.sh" \
  cmake make ninja-build pkg-config libglm-dev openjdk-17-jdk-headless fonts-liberation \
  crossbuild-essential-arm64 qemu-user qemu-user-static binfmt-support \
  libpugixml-dev:arm64 libgtest-dev:arm64 libgmock-dev:arm64 libbenchmark-dev:arm64 \
  libegl-dev:arm64 libgles-dev:arm64 libegl-mesa0:arm64 libgl1-mesa-dri:arm64 \
  libfreetype-dev:arm64 libpng-dev:arm64 openjdk-17-jdk-headless:arm64

build="${KELVO_CROSS_BUILD_DIR:-$root/build-arm64}"
mkdir -p "$build"
if ! cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKELVO_WERROR=ON \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/aarch64-linux-gnu.cmake" >"$build/configure.log" 2>&1; then
  cat "$build/configure.log" >&2
  echo "Configuring failed; the log is $build/configure.log" >&2
  exit 1
fi
cmake --build "$build" --parallel "$KELVO_JOBS"
ctest --test-dir "$build" --output-on-failure --parallel "$KELVO_JOBS" "$@"
