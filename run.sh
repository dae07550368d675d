#!/usr/bin/env bash
# The project's main job: builds everything and shows what the core can do so far.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
"$root/tools/setup.sh"
echo "Built: engine (object layer) and libkelvo.so in $root/build."
echo "No puzzle can be opened or played yet; run ./test.sh for the test suite."
