#!/usr/bin/env bash
# Makes a volume of generated puzzles for the desktop host, fixed by its seeds: OUT/volume.properties
# and, for each puzzle, OUT/<id>.pzf.xml with the moves that solve it, OUT/<id>.moves.
# usage: make-volume.sh GENERATOR OUT VOLUME_ID TITLE VARIANT DIFFICULTY SEED NAME SIZE...
# Puzzle i (from 1) of size S is "Kelvo<VARIANT><SS><ii>", named "<NAME> i", made with seed SEED + i.
set -euo pipefail
generate=$1 out=$2 volume=$3 title=$4 variant=$5 difficulty=$6 seed=$7 name=$8
shift 8
mkdir -p "$out"
ids=()
i=0
for size in "$@"; do
  i=$((i + 1))
  serial=$(printf '%02d%02d' "$size" "$i")
  id="Kelvo$variant$serial"
  "$generate" --width "$size" --height "$size" --variant "$variant" --serial "$serial" --seed $((seed + i)) \
    --difficulty "$difficulty" --name "$name $i" --out "$out/$id.pzf.xml" --moves "$out/$id.moves" 2>/dev/null
  ids+=("$id")
done
printf 'id = %s\ntitle = %s\npuzzles = %s\n' "$volume" "$title" "${ids[*]}" > "$out/volume.properties"
