#!/usr/bin/env bash
# The desktop host in a real X server, driven by xdotool with the real mouse and keys. First run:
# two drags from island 0 to island 1 of the first sample (a double bridge), the help opened and
# closed with keys, the undo key (the board must have the keyboard again), the window resized and
# a drag from island 0 to island 4 at their new places, then quit with its key; the save and the
# history the core wrote must hold bridges 0-1 and 0-4 and the two changes left. Second run, with
# no puzzle asked for: the host reopens that puzzle, Restart from the Game menu clears it. Third
# run: a bridge built, then the process told to end; the save must hold it.
# Exits 77 (skipped) where no Xvfb starts.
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

fail() {
  echo "$1"; shift
  [ $# -gt 0 ] && cat "$@"
  exit 1
}

# Waits up to $1 seconds for the command after it to succeed.
within() {
  local seconds=$1
  shift
  for _ in $(seq $((seconds * 10))); do "$@" && return 0; sleep 0.1; done
  return 1
}

host() {
  LD_PRELOAD=${KELVO_PRELOAD:-} "$launcher" "$@"
}

host --help > "$work/help" || fail "--help did not exit with 0" "$work/help"
grep -q '^usage: kelvo-desktop' "$work/help" || fail "--help printed no usage" "$work/help"
# A bad line is a usage error that names what is wrong with it.
for bad in "--bogus:unknown option --bogus" "--library:--library needs a value"; do
  status=0
  host "${bad%%:*}" > "$work/bad" 2>&1 || status=$?
  [ "$status" -eq 2 ] && grep -qx -- "${bad#*:}" "$work/bad" || fail "${bad%%:*} gave $status, not 2 with '${bad#*:}':" "$work/bad"
done

# The server picks a free display and writes its number.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3> "$work/display" 2> "$work/xvfb.log" &
pids+=($!)
if ! within 10 test -s "$work/display"; then
  echo "Xvfb did not start:"; cat "$work/xvfb.log"; exit 77
fi
export DISPLAY=":$(head -n1 "$work/display")"

# Starts the host on the window's data (further arguments are the host's) and waits for the puzzle.
start() {
  # exec: the process started is the host's JVM itself, not a shell in front of it.
  (LD_PRELOAD=${KELVO_PRELOAD:-} exec "$launcher" --writable "$work/data" --density 1 "$@") > "$work/window.out" 2>&1 &
  window_pid=$!
  pids+=($window_pid)
  within 30 grep -q '^window: KelvoB0701 at ' "$work/window.out" || fail "no window on KelvoB0701:" "$work/window.out"
  window_id=$(xdotool search --sync --onlyvisible --name "^Kelvo" | head -n1)
}

quit() {
  xdotool key ctrl+q
  within 20 bash -c "! kill -0 $window_pid 2>/dev/null" || fail "the host did not quit:" "$work/window.out"
}

# The surface's size and place as the host printed them last: "WxH X Y".
surface() {
  sed -n 's/^surface: \([0-9]*x[0-9]*\) at \([0-9]*\),\([0-9]*\)$/\1 \2 \3/p' "$work/window.out" | tail -n1
}

has_surface() {
  [ -n "$(surface)" ]
}

# The surface as the host printed it last differs from $1 (WxH).
resized_from() {
  [ "$(surface | cut -d' ' -f1)" != "$1" ]
}

# Screen points of islands $3... on the surface $2 (WxH, placed at $origin) of a window that opened
# at the surface $1, as the headless player finds them after the same resize.
islands() {
  local opened=$1 now=$2 script="$work/where"
  shift 2
  printf 'resize %s\nwait 1\n' "$now" > "$script"
  for island in "$@"; do echo "where island $island" >> "$script"; done
  host --headless --script "$script" --writable "$work/where-data" --puzzle KelvoB0701 --size "$opened" --density 1 \
    > "$work/where.out" || fail "the headless player found no islands:" "$work/where.out"
  sed -n 's/^at: //p' "$work/where.out" | while IFS=, read -r x y; do echo $((${origin% *} + x)) $((${origin#* } + y)); done
}

# A drag of the real mouse from one screen point to another, in one xdotool run with its own
# pauses, as a hand makes it.
drag() {
  local x0=$1 y0=$2 x1=$3 y1=$4 moves=()
  for step in 1 2 3 4 5 6 7 8; do
    moves+=(mousemove $((x0 + (x1 - x0) * step / 8)) $((y0 + (y1 - y0) * step / 8)) sleep 0.03)
  done
  xdotool mousemove "$x0" "$y0" mousedown 1 "${moves[@]}" mouseup 1
  sleep 0.5
}

# Once the window is up: the surface it opened at ($opened, placed at $origin) and the screen
# points of islands 0 and 1 on it ($at).
find_islands() {
  within 10 has_surface || fail "no surface size:" "$work/window.out"
  read -r opened ox oy < <(surface)
  origin="$ox $oy"
  sleep 1  # the board's first layout
  mapfile -t at < <(islands "$opened" "$opened" 0 1)
  [ ${#at[@]} = 2 ] || fail "islands 0 and 1 not found:" "$work/where.out"
}

start --puzzle KelvoB0701
find_islands
drag ${at[0]} ${at[1]}
drag ${at[0]} ${at[1]}
# A dialog and back: the board has the keyboard again.
xdotool key F1
sleep 1
xdotool key Escape
sleep 0.5
xdotool key u
sleep 0.5

xdotool windowsize "$window_id" 700 560
within 10 resized_from "$opened" ||
  fail "no new surface after the resize:" "$work/window.out"
read -r resized ox oy < <(surface)
origin="$ox $oy"
sleep 1  # the new layout
mapfile -t at < <(islands "$opened" "$resized" 0 4)
[ ${#at[@]} = 2 ] || fail "islands 0 and 4 not found:" "$work/where.out"
drag ${at[0]} ${at[1]}
quit

directory="$work/data/Kelvo/puzzles/KelvoB07/KelvoB0701"
cat "$directory/save.xml" "$directory/queue.xml"
grep -q '<solution>0 1 1 0 4 1</solution>' "$directory/save.xml" || fail "save.xml: not bridges 0-1 and 0-4"
grep -q '<history position="2">' "$directory/queue.xml" && [ "$(grep -c '<node ' "$directory/queue.xml")" = 2 ] ||
  fail "queue.xml: not the first change and the one after the undo"

# Back on the puzzle left last; Game, Restart, and OK in the confirmation.
start
xdotool key alt+g
sleep 0.5
xdotool key r
sleep 1
xdotool key Return
sleep 1
quit
cat "$directory/save.xml"
grep -q '<solution>[0-9]' "$directory/save.xml" && fail "save.xml: bridges left after the restart"

# Told to end (a logout, a kill), the host writes the player's progress as a closed window does,
# and ends without a crash.
start
find_islands
drag ${at[0]} ${at[1]}
kill -TERM "$window_pid"
within 20 bash -c "! kill -0 $window_pid 2>/dev/null" || fail "the host did not end when told to:" "$work/window.out"
status=0
wait "$window_pid" || status=$?
[ "$status" = 143 ] || fail "the host ended with $status when told to end, not 143:" "$work/window.out"
grep -q "<solution>0 1 1</solution>" "$directory/save.xml" || fail "save.xml: the bridge built before the end is lost" "$directory/save.xml" "$work/window.out" "$work/where.out"
echo "1 passed, 0 failed"
