#!/usr/bin/env python3
# Runs BoardFrameBench once per board size, each in a process of its own (so that its resident memory
# is that board's), on the software rasteriser's threads and again on one thread (LP_NUM_THREADS=0,
# where a frame's whole work is on the CPU that is timed), and writes the table between the markers
# of bench/README.md.
# Usage: bench/make-table.py [BUILD_DIR]   (default: build; ./test.sh builds the bench)
import json
import os
import pathlib
import subprocess
import sys

from readme_table import replace_table

ROOT = pathlib.Path(__file__).resolve().parent.parent
BUILD = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else ROOT / "build"
BENCH = BUILD / "bench" / "BoardFrameBench"
README = ROOT / "bench" / "README.md"
BOARDS = ["7 x 7", "15 x 15", "40 x 40", "80 x 80"]  # the order of the bench's samples
BEGIN, END = "<!-- table -->", "<!-- /table -->"


def run(index, one_thread=False):
    # The median of three runs of each, against the noise of a shared machine.
    env = dict(os.environ, LP_NUM_THREADS="0") if one_thread else None
    out = subprocess.run([str(BENCH), f"--benchmark_filter=^emptyFrame|/{index}(/|$)",
                          "--benchmark_format=json", "--benchmark_min_time=0.5", "--benchmark_repetitions=3",
                          "--benchmark_report_aggregates_only=true"],
                         check=True, capture_output=True, text=True, env=env).stdout
    results = {}
    # The embedded JVM may print a warning of its own on stdout as the process ends, after the report.
    for entry in json.JSONDecoder().raw_decode(out)[0]["benchmarks"]:
        if entry.get("error_occurred"):
            sys.exit(f"{entry['name']}: {entry.get('error_message')}")
        if entry.get("aggregate_name") == "median":
            results[entry["run_name"].split("/")[0]] = entry
    return results


def milliseconds(entry):
    scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[entry["time_unit"]]
    return entry["real_time"] * scale


def frames(name, r, one):
    """A frame's time on all threads and on one, each as a multiple of the floor of its run."""
    many, single = milliseconds(r[name]), milliseconds(one[name])
    return (f"{many:.2f} ({many / milliseconds(r['emptyFrame']):.1f}x) / "
            f"{single:.2f} ({single / milliseconds(one['emptyFrame']):.1f}x)")


def share(entry):
    """The part of the surface a frame drew, in per cent."""
    return f"{entry['drawn_share'] * 100:.2f}"


def row(board, r, one, reference):
    opening = milliseconds(r["openPuzzle"])
    islands = int(r["openPuzzle"]["islands"])
    change = milliseconds(r["bridgeChange"]) * 1000
    return (f"| {board} | {islands} | {opening:.2f} | {r['openPuzzle']['allocs']:.0f} | "
            f"{opening * 1000 / islands:.1f} | {milliseconds(r['emptyFrame']):.2f} / "
            f"{milliseconds(one['emptyFrame']):.2f} | {frames('idleFrame', r, one)} | "
            f"{r['idleFrame']['draw_calls']:.0f} | {frames('dragFrame', r, one)} | "
            f"{r['dragFrame']['draw_calls']:.0f} | {share(r['dragFrame'])} | {frames('overlayFrame', r, one)} | "
            f"{r['overlayFrame']['draw_calls']:.0f} | {frames('frameAfterChange', r, one)} | "
            f"{r['frameAfterChange']['draw_calls']:.0f} | {share(r['frameAfterChange'])} | {change:.2f} | {r['bridgeChange']['allocs']:.0f} | "
            f"{r['idleFrame']['resident_mb']:.0f} ({r['idleFrame']['resident_mb'] - reference:+.1f}) |")


def main():
    lines = [BEGIN,
             "| board | islands | opening (ms) | opening allocations | opening per island (µs) "
             "| floor: whole clear (ms, all threads / one) | idle frame, drawn whole (ms) | idle draw calls "
             "| drag frame, as drawn (ms) | drag draw calls | drag: surface drawn (%) "
             "| solved overlay, drawn whole (ms) | overlay draw calls | frame after a change, as drawn (ms) "
             "| change draw calls | change: surface drawn (%) "
             "| bridge change (µs) | bridge change allocations | resident (MB, + over 7 x 7) |",
             "|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|"]
    results = [run(index) for index in range(len(BOARDS))]
    single = [run(index, one_thread=True) for index in range(len(BOARDS))]
    reference = results[0]["idleFrame"]["resident_mb"]
    lines += [row(board, r, one, reference) for board, r, one in zip(BOARDS, results, single)]
    lines.append(END)
    replace_table(README, BEGIN, END, lines)


if __name__ == "__main__":
    main()
