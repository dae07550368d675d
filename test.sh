#!/usr/bin/env bash
# Builds everything and runs the whole test suite twice: as built, and built again with
# AddressSanitizer and UndefinedBehaviorSanitizer (in <build>-sanitize). Arguments go to ctest.
# KELVO_NO_SANITIZE=1 skips the second run, for a quick look while working. Warnings in our own
# code are errors here; KELVO_JOBS caps the parallel jobs (tools/jobs.sh).
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
build="${KELVO_BUILD_DIR:-$root/build}"
# shellcheck source=tools/jobs.sh
. "$root/tools/jobs.sh"
options="-DKELVO_WERROR=ON ${KELVO_CMAKE_OPTIONS:-}"

KELVO_BUILD_DIR="$build" KELVO_CMAKE_OPTIONS="$options" "$root/tools/setup.sh"
ctest --test-dir "$build" --output-on-failure --parallel "$KELVO_JOBS" "$@"

[ "${KELVO_NO_SANITIZE:-0}" = 1 ] && exit 0
# ctest keeps only the last label exclusion given, so one of the caller's joins each sanitized run's own.
excluded=""
rest=()
while [ $# -gt 0 ]; do
  case "$1" in
    -LE|--label-exclude) excluded="${excluded:+$excluded|}${2:-}"; shift $(($# > 1 ? 2 : 1)) ;;
    *) rest+=("$1"); shift ;;
  esac
done
set -- "${rest[@]}"
sanitized="$build-sanitize"
KELVO_BUILD_DIR="$sanitized" KELVO_CMAKE_OPTIONS="$options -DKELVO_SANITIZE=ON" "$root/tools/setup.sh"
# Leaks of the GL driver are not ours; the JVM uses SIGSEGV itself, and its own allocations
# (also those of its compiled code, which have no library to name) live as long as the process.
# This GCC's leak check takes a driver's thread-local block that malloc placed 16 bytes past a
# page for an older glibc's layout, reads a size from before it and crashes: it does not follow
# __tls_get_addr, so the blocks of libraries loaded at run time are no roots of its scan.
LSAN_OPTIONS="suppressions=$root/tests/sanitize/leaks.supp:print_suppressions=0:intercept_tls_get_addr=0" \
  ctest --test-dir "$sanitized" --output-on-failure --parallel "$KELVO_JOBS" --label-exclude "jvm${excluded:+|$excluded}" "$@"
ASAN_OPTIONS="handle_segv=0:allow_user_segv_handler=1:detect_leaks=0" \
  ctest --test-dir "$sanitized" --output-on-failure --parallel "$KELVO_JOBS" --label-regex jvm \
  ${excluded:+--label-exclude "$excluded"} "$@"
