#!/usr/bin/env bash
# The project's main job: builds everything, then opens the desktop host on the first sample volume
# when a display is available. Without one (or with KELVO_HEADLESS=1) the headless player solves the
# first sample puzzle with finger gestures and writes the frames of the start, a drag in progress,
# an error shown and the solved overlay into build/run/ (or $KELVO_RUN_OUT), printing their paths.
# Further arguments go to the desktop host (build/host/kelvo-desktop --help lists them).
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
"$root/tools/setup.sh"
build="${KELVO_BUILD_DIR:-$root/build}"
launcher="$build/host/kelvo-desktop"

if [ "${KELVO_HEADLESS:-0}" != 1 ] && [ -n "${DISPLAY:-}" ] && xdotool getdisplaygeometry >/dev/null 2>&1; then
  exec "$launcher" "$@"
fi

id=KelvoB0701
moves="$root/puzzles/$id.moves"
out="${KELVO_RUN_OUT:-$build/run}"
mkdir -p "$out"
writable=$(mktemp -d /tmp/kelvo-run-XXXXXX)
trap 'rm -rf "$writable"' EXIT

# The first join of the solution, caught while the finger is on its way, and a single bridge of
# the solution doubled: the check marks it. Both are taken back before the whole solution is played.
read -r _ a b _ < "$moves"
read -r _ c d _ < <(grep -m1 ' 1$' "$moves")
cat > "$writable/script" <<SCRIPT
wait 1
frame start
down island $a
move island $b 0.3
frame drag
up
undo
errors on
flick island $c island $d
flick island $c island $d
check
wait 0.5
frame error
undo
undo
moves $moves
wait 3
expect solved
frame solved
SCRIPT
"$launcher" --headless --script "$writable/script" --writable "$writable/" --puzzle "$id" --out "$out" "$@"
