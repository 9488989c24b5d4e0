#!/usr/bin/env python3
"""Prints the side-by-side ratios from Google Benchmark's JSON output (median of repetitions).

Usage: ratios.py BENCH.json
"""
import json
import re
import sys

# (ours, theirs, the bound ours should keep to, or None for a figure only)
PAIRS = [
    ("BM_ReadNumber", "BM_strtold", 2.0),
    ("BM_FormatNumber", "BM_snprintf", 2.0),
    ("BM_DrawOutline_Painter", "BM_DrawOutline_Recording", None),
    # Packing grows linearly with the count of templates (linear is 4).
    ("BM_PackNecks/200", "BM_PackNecks/50", 4.5),
    # Along a roll too: each placement looks at the templates near it, not at all of them.
    ("BM_PackNecksRoll/200", "BM_PackNecksRoll/50", 4.5),
    # A curved part of 40 stations against the one cone section it replaces.
    ("BM_ProfileBands40", "BM_ComputeOneSection", None),
    ("BM_ProfileGores40", "BM_ComputeOneSection", None),
    # A 3000 x 1000 image warped onto a body at 300 dpi against it read and written as is.
    ("BM_ArtworkWarp300Dpi", "BM_ArtworkUnwarped", None),
]
# (benchmark, the most CPU seconds it may take)
LIMITS = [("BM_PackNecks/1000", 5.0), ("BM_PackNecksRoll/1000", 5.0)]
# (benchmark, counter, the most it may be)
COUNTS = [("BM_PackNecks/400", "sheets", 100)]
SINGLES = ["BM_ComputeDecoration", "BM_DrawOutline_Recording", "BM_DrawOutline_Painter",
           "BM_PageOverrun", "BM_PlanTiles_Body", "BM_PlanTiles_Big", "BM_PlanPieces_Body",
           "BM_DrawTiles_Body"]


SECONDS = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}


def medians(report):
    """Median CPU time in seconds and the counters, by benchmark."""
    times, counters = {}, {}
    for entry in report["benchmarks"]:
        if entry.get("aggregate_name", "median") != "median":
            continue
        # "BM_PackNecks/200/iterations:1" is BM_PackNecks/200.
        name = re.sub(r"/iterations:\d+$", "", entry.get("run_name", entry["name"]))
        times[name] = entry["cpu_time"] * SECONDS[entry.get("time_unit", "ns")]
        counters[name] = entry
    return times, counters


def main():
    with open(sys.argv[1], encoding="utf-8") as handle:
        times, counters = medians(json.load(handle))
    failed = False
    print("benchmark ratios (CPU time, median):")
    for ours, theirs, bound in PAIRS:
        if ours not in times or theirs not in times:
            continue
        ratio = times[ours] / times[theirs]
        verdict = ""
        if bound is not None:
            verdict = f"  (target <= {bound:g}x: {'ok' if ratio <= bound else 'OVER'})"
            failed |= ratio > bound
        print(f"  {ours[3:]:<24} / {theirs[3:]:<24} = {ratio:5.2f}x{verdict}")
    for name, bound in LIMITS:
        if name in times:
            ok = times[name] <= bound
            failed |= not ok
            print(f"  {name[3:]:<24} {times[name]:10.3f} s  (target <= {bound:g} s: "
                  f"{'ok' if ok else 'OVER'})")
    for name, counter, bound in COUNTS:
        if name in counters and counter in counters[name]:
            value = counters[name][counter]
            ok = value <= bound
            failed |= not ok
            print(f"  {name[3:]:<24} {value:10.0f} {counter}  (target <= {bound:g}: "
                  f"{'ok' if ok else 'OVER'})")
    for name in SINGLES:
        if name in times:
            print(f"  {name[3:]:<24} {times[name] * 1e9:10.0f} ns per call")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
