#!/usr/bin/env bash
# The project's main job: builds everything, then opens a sample puzzle in kelvo-console and plays
# it to the solved state with its scripted solution, printing the board after every move.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
"$root/tools/setup.sh"
build="${KELVO_BUILD_DIR:-$root/build}"

id=KelvoB0701
writable=$(mktemp -d /tmp/kelvo-run-XXXXXX)
trap 'rm -rf "$writable"' EXIT
# The data directory the core computes for the id: <writable><family>/puzzles/<id but its last two>/<id>.
directory="$writable/Kelvo/puzzles/${id:0:${#id}-2}/$id"
mkdir -p "$directory"
cp "$root/puzzles/$id.pzf.xml" "$directory/pzf.xml"

{
  echo print
  echo state
  while read -r move; do
    echo "$move"
    echo print
  done < "$root/puzzles/$id.moves"
  echo state
  echo close
} > "$writable/commands"
"$build/tools/kelvo-console/kelvo-console" --writable "$writable/" "$id" < "$writable/commands" > "$writable/answers"

# Each command next to its answer; a board takes one line per grid row.
rows=$(grep -o 'height="[0-9]*"' "$directory/pzf.xml" | grep -o '[0-9]*')
exec 3< "$writable/answers"
while read -r command; do
  echo "> $command"
  lines=1
  [ "$command" = print ] && lines=$rows
  for _ in $(seq "$lines"); do read -r line <&3; echo "  $line"; done
done < "$writable/commands"
echo "save.xml as written on close:"
cat "$directory/save.xml"
