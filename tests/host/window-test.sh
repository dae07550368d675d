#!/usr/bin/env bash
# The desktop host in a real X server: xdotool drags the real mouse twice from island 0 to island 1
# of the first sample (a double bridge), presses the undo key and closes the window with its key;
# then the save and the history the core wrote on the way out must hold one bridge, and the
# history both changes with one undone. Exits 77 (skipped) where no Xvfb starts.
# usage: window-test.sh LAUNCHER ($KELVO_PRELOAD: libraries the host's JVM must load first)
set -euo pipefail
launcher=$1
command -v Xvfb >/dev/null && command -v xdotool >/dev/null || { echo "no Xvfb or xdotool here"; exit 77; }
work=$(mktemp -d /tmp/kelvo-window-test-XXXXXX)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# Waits up to $1 seconds for the command after it to succeed.
within() {
  local seconds=$1
  shift
  for _ in $(seq $((seconds * 10))); do "$@" && return 0; sleep 0.1; done
  return 1
}

# Where islands 0 and 1 lie on the default phone, as the headless player finds them.
printf 'wait 1\nwhere island 0\nwhere island 1\n' > "$work/where"
LD_PRELOAD=${KELVO_PRELOAD:-} "$launcher" --headless --script "$work/where" --writable "$work/where-data" --puzzle KelvoB0701 > "$work/where.out"
mapfile -t at < <(sed -n 's/^at: //p' "$work/where.out")
[ ${#at[@]} = 2 ] || { cat "$work/where.out"; exit 1; }

# The server picks a free display and writes its number.
Xvfb -displayfd 3 -screen 0 1024x1200x24 -nolisten tcp 3> "$work/display" 2> "$work/xvfb.log" &
pids+=($!)
if ! within 10 test -s "$work/display"; then
  echo "Xvfb did not start:"; cat "$work/xvfb.log"; exit 77
fi
export DISPLAY=":$(head -n1 "$work/display")"

LD_PRELOAD=${KELVO_PRELOAD:-} "$launcher" --puzzle KelvoB0701 --writable "$work/data" > "$work/window.out" 2>&1 &
host=$!
pids+=($host)
within 30 grep -q '^window: KelvoB0701 at ' "$work/window.out" || { echo "no window:"; cat "$work/window.out"; exit 1; }
origin=$(sed -n 's/^window: KelvoB0701 at //p' "$work/window.out")
sleep 1  # the board's first layout

# Screen point of island $1 (0 or 1 of the two found above).
point() {
  local x=${at[$1]%,*} y=${at[$1]#*,}
  echo $((${origin%,*} + x)) $((${origin#*,} + y))
}
read -r x0 y0 < <(point 0)
read -r x1 y1 < <(point 1)
for _ in 1 2; do
  xdotool mousemove "$x0" "$y0" mousedown 1
  for step in 1 2 3 4 5 6 7 8; do
    xdotool mousemove $((x0 + (x1 - x0) * step / 8)) $((y0 + (y1 - y0) * step / 8))
    sleep 0.03
  done
  xdotool mouseup 1
  sleep 0.5
done
# The presses gave the window the keyboard, as a click does.
xdotool key u
sleep 0.5
xdotool key ctrl+q
within 20 bash -c "! kill -0 $host 2>/dev/null" || { echo "the host did not quit:"; cat "$work/window.out"; exit 1; }

directory="$work/data/Kelvo/puzzles/KelvoB07/KelvoB0701"
cat "$directory/save.xml" "$directory/queue.xml"
grep -q '<solution>0 1 1</solution>' "$directory/save.xml" || { echo "save.xml: not one bridge 0-1"; exit 1; }
grep -q '<history position="1">' "$directory/queue.xml" && [ "$(grep -c '<node ' "$directory/queue.xml")" = 2 ] ||
  { echo "queue.xml: not two changes with one undone"; exit 1; }
echo "1 passed, 0 failed"
