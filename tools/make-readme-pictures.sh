#!/usr/bin/env bash
# Remakes the README's two pictures, docs/drag.png and docs/solved.png: frames of the main job's
# headless run on a small phone (360 x 640 pixels at density 1), so that the files stay small.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
frames=$(mktemp -d /tmp/kelvo-pictures-XXXXXX)
trap 'rm -rf "$frames"' EXIT
KELVO_HEADLESS=1 KELVO_RUN_OUT="$frames" "$root/run.sh" --size 360x640 --density 1 >/dev/null
mkdir -p "$root/docs"
cp "$frames/drag.png" "$frames/solved.png" "$root/docs/"
