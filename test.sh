#!/usr/bin/env bash
# Builds everything and runs the whole test suite.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
"$root/tools/setup.sh"
ctest --test-dir "${KELVO_BUILD_DIR:-$root/build}" --output-on-failure --parallel "$(nproc)" "$@"
