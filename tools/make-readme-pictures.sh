#!/usr/bin/env bash
# Remakes the README's two pictures, docs/drag.png and docs/solved.png: frames of the main job's
# headless run on a small phone (360 x 640 pixels at density 1), so that the files stay small; and
# the picture of the desktop host's "How to play", the first sample half played on a small square.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
frames=$(mktemp -d /tmp/kelvo-pictures-XXXXXX)
trap 'rm -rf "$frames"' EXIT
KELVO_HEADLESS=1 KELVO_RUN_OUT="$frames" "$root/run.sh" --size 360x640 --density 1 >/dev/null
mkdir -p "$root/docs"
cp "$frames/drag.png" "$frames/solved.png" "$root/docs/"

# The sample's first five moves: bridges of one and two, filled islands and some still to join.
head -n 5 "$root/puzzles/KelvoB0701.moves" > "$frames/nearly.moves"
printf 'wait 1\nmoves %s\nwait 1\nframe how-to-play\n' "$frames/nearly.moves" > "$frames/how-to-play"
"$root/build/host/kelvo-desktop" --headless --script "$frames/how-to-play" --out "$frames" --size 320x320 --density 1 \
  --puzzle KelvoB0701 >/dev/null
cp "$frames/how-to-play.png" "$root/host/com/zentoria/desktop/"
