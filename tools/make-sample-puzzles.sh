#!/usr/bin/env bash
# Regenerates the sample puzzles under puzzles/ (pzf.xml files and the moves that solve them).
# The output is fixed by the seeds; the committed files came from an earlier kelvo-generate, so
# running it now makes new ones (the header gives each the grade measured).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
generate="${KELVO_BUILD_DIR:-$root/build}/tools/kelvo-generate/kelvo-generate"
make() {  # size serial seed difficulty name
  "$generate" --width "$1" --height "$1" --serial "$2" --seed "$3" --difficulty "$4" --name "$5" \
    --out "$root/puzzles/KelvoB$2.pzf.xml" --moves "$root/puzzles/KelvoB$2.moves"
}
make 7 0701 7 2 "Harbour"
make 10 1001 10 4 "Archipelago"
make 15 1501 15 5 "Atoll"
