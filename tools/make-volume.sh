#!/usr/bin/env bash
# Makes a volume of generated puzzles for the desktop host, fixed by its seed: kelvo-generate's
# graded volumes, one a size, gathered into OUT with the volume.properties that names the volume
# and lists its puzzles in order, smaller sizes first.
# usage: make-volume.sh GENERATOR OUT VOLUME_ID TITLE VARIANT DIFFICULTY SEED SIZE:COUNT...
# (a cross build's generator runs under $KELVO_EMULATOR)
set -euo pipefail
generate=$1 out=$2 volume=$3 title=$4 variant=$5 difficulty=$6 seed=$7
shift 7
rm -rf "$out"
mkdir -p "$out"
ids=()
for part in "$@"; do
  size=${part%:*} count=${part#*:}
  ${KELVO_EMULATOR:+"$KELVO_EMULATOR"} "$generate" --volume "$out/part" --count "$count" --size "${size}x$size" --difficulty "$difficulty" \
    --seed "$seed" --variant "$variant" 2>/dev/null
  mv "$out/part"/*.pzf.xml "$out/"
  mapfile -t -O ${#ids[@]} ids < "$out/part/order.txt"
  rm -rf "$out/part"
done
printf 'id = %s\ntitle = %s\npuzzles = %s\n' "$volume" "$title" "${ids[*]}" > "$out/volume.properties"
