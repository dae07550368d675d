#!/usr/bin/env bash
# Installs what the build needs (Debian packages, only those missing), then configures and builds
# everything into build/ (or $KELVO_BUILD_DIR; further CMake options in $KELVO_CMAKE_OPTIONS) with
# $KELVO_JOBS parallel jobs. The configure step's output stays in <build>/configure.log and is
# shown when it fails. Called by run.sh and test.sh; safe to run again.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# shellcheck source=tools/jobs.sh
. "$root/tools/jobs.sh"
packages=(
  cmake g++ make ninja-build pkg-config
  libpugixml-dev libgtest-dev libgmock-dev libbenchmark-dev
  openjdk-17-jdk-headless openjdk-17-jre
  libegl-dev libgles-dev libegl-mesa0 libgl1-mesa-dri
  libfreetype-dev libpng-dev libglm-dev fonts-liberation fonts-dejavu-core
  xvfb xdotool
)

"$root/tools/install-packages.sh" "${packages[@]}"

# Debian's OpenJDK 17, whatever other JDK the machine may carry.
export JAVA_HOME="/usr/lib/jvm/java-17-openjdk-$(dpkg --print-architecture)"

build="${KELVO_BUILD_DIR:-$root/build}"
mkdir -p "$build"
# shellcheck disable=SC2086
if ! cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DJAVA_HOME="$JAVA_HOME" \
  ${KELVO_CMAKE_OPTIONS:-} >"$build/configure.log" 2>&1; then
  cat "$build/configure.log" >&2
  echo "Configuring failed; the log is $build/configure.log" >&2
  exit 1
fi
cmake --build "$build" --parallel "$KELVO_JOBS"
