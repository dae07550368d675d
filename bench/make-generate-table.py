#!/usr/bin/env python3
# Runs GenerateBench (one puzzle a seed, ten seeds a row) and writes its tables between the
# generate markers of bench/README.md: by board size, with the growth against the area, and by
# the grade asked for.
# Usage: bench/make-generate-table.py [BUILD_DIR | --from JSON]   (default: build; ./test.sh builds
# the bench; --from takes the results of an earlier run, GenerateBench --benchmark_out=JSON)
import collections
import json
import pathlib
import statistics
import subprocess
import sys

from readme_table import replace_table

ROOT = pathlib.Path(__file__).resolve().parent.parent
FROM = sys.argv[2] if len(sys.argv) > 2 and sys.argv[1] == "--from" else None
BUILD = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 and not FROM else ROOT / "build"
BENCH = BUILD / "bench" / "GenerateBench"
README = ROOT / "bench" / "README.md"
BEGIN, END = "<!-- generate -->", "<!-- /generate -->"


def runs():
    if FROM:
        out = pathlib.Path(FROM).read_text()
    else:
        out = subprocess.run([str(BENCH), "--benchmark_format=json"], check=True, capture_output=True, text=True).stdout
    rows = collections.defaultdict(list)
    for entry in json.loads(out)["benchmarks"]:
        kind, side, grade, _seed = entry["run_name"].split("/")[:4]
        rows[(kind, int(side), int(grade))].append(entry)
    return rows


def summary(entries):
    made = [e for e in entries if e["made"]]
    times = [e["real_time"] / 1000 for e in entries]  # milliseconds to seconds
    return {
        "median": statistics.median(times),
        "share": f"{len(made)}/{len(entries)}",
        "islands": statistics.median(e["islands"] for e in made) if made else 0,
        "grades": " ".join(str(g) for g in sorted({int(e["grade"]) for e in made})),
        "draws": statistics.mean(e["draws"] for e in entries),
    }


def main():
    rows = runs()
    lines = [BEGIN, "| board | islands (median) | median time (s) | seeds that made a puzzle | grades measured |",
             "|---|---|---|---|---|"]
    sizes = {}
    for (kind, side, _grade), entries in sorted(rows.items()):
        if kind == "unique":
            s = summary(entries)
            sizes[side] = s["median"]
            lines.append(f"| {side} x {side} | {s['islands']:.0f} | {s['median']:.3f} | {s['share']} | {s['grades']} |")
    if 25 in sizes and 100 in sizes:
        lines += ["", f"Growth: the median at 100 x 100 is {sizes[100] / sizes[25]:.1f} times the one at 25 x 25, "
                      f"for 16 times the area."]
    lines += ["", "| board | grade asked | median time (s) | seeds that made a puzzle | draws (mean) |", "|---|---|---|---|---|"]
    for (kind, side, grade), entries in sorted(rows.items()):
        if kind == "grade":
            s = summary(entries)
            lines.append(f"| {side} x {side} | {grade} | {s['median']:.3f} | {s['share']} | {s['draws']:.1f} |")
    lines.append(END)
    replace_table(README, BEGIN, END, lines)


if __name__ == "__main__":
    main()
