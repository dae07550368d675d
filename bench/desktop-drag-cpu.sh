#!/usr/bin/env bash
# The desktop host's CPU under Xvfb: the whole process's utime + stime (/proc/PID/stat) over a
# fixed span of real time, first idle, then while xdotool holds the button down on the board and
# moves the pointer every 10 ms. Usage: bench/desktop-drag-cpu.sh [BUILD_DIR] [SECONDS] [PUZZLE_ID]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
seconds=${2:-10}
puzzle=${3:-KelvoH12x12-5-1000-001}
work=$(mktemp -d)
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1280x1100x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
host=
# The host first, and the display only once it has ended: a display that goes away under it ends
# the process at once from the toolkit's thread, while the engine thread may still be saving.
finish() {
    if [ -n "$host" ]; then
        kill "$host" 2>/dev/null
        wait "$host" 2>/dev/null
    fi
    kill "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap finish EXIT
until [ -s "$work/display" ]; do sleep 0.1; done
DISPLAY=":$(cat "$work/display")"
export DISPLAY
# kelvo-desktop execs the JVM, so its process id is the JVM's.
"$build/host/kelvo-desktop" --puzzle "$puzzle" --writable "$work/data" >"$work/log" 2>&1 &
host=$!
window=$(timeout 60 xdotool search --sync --onlyvisible --name "$puzzle" | head -1)
sleep 3  # the first layout and the JIT's first work are not what is measured
hz=$(getconf CLK_TCK)
ticks() { awk '{print $14 + $15}' "/proc/$host/stat"; }
share() { echo "scale=1; 100 * ($3 - $1) / $hz / ($4 - $2)" | bc; }
eval "$(xdotool getwindowgeometry --shell "$window")"
cx=$((X + WIDTH / 2)); cy=$((Y + HEIGHT / 2))
t0=$(ticks); s0=$(date +%s.%N); sleep "$seconds"; t1=$(ticks); s1=$(date +%s.%N)
echo "idle: $(share "$t0" "$s0" "$t1" "$s1") % of one core"
xdotool mousemove "$cx" "$cy" mousedown 1
t0=$(ticks); s0=$(date +%s.%N); end=$(($(date +%s) + seconds)); moves=0
while [ "$(date +%s)" -lt "$end" ]; do
    moves=$((moves + 1))
    xdotool mousemove $((cx + moves % 40 - 20)) $((cy + 60 - moves % 7))
    sleep 0.01
done
t1=$(ticks); s1=$(date +%s.%N)
xdotool mouseup 1
echo "drag: $(share "$t0" "$s0" "$t1" "$s1") % of one core ($moves pointer moves)"
