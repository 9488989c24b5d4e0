#!/usr/bin/env python3
"""Prints the side-by-side ratios from Google Benchmark's JSON output (median of repetitions).

Usage: ratios.py BENCH.json
"""
import json
import sys

# (ours, theirs, the bound ours should keep to, or None for a figure only)
PAIRS = [
    ("BM_ReadNumber", "BM_strtold", 2.0),
    ("BM_FormatNumber", "BM_snprintf", 2.0),
    ("BM_DrawOutline_Painter", "BM_DrawOutline_Recording", None),
]
SINGLES = ["BM_ComputeDecoration", "BM_DrawOutline_Recording", "BM_DrawOutline_Painter",
           "BM_PageOverrun", "BM_PlanTiles_Body", "BM_PlanTiles_Big", "BM_PlanPieces_Body",
           "BM_DrawTiles_Body"]


def medians(report):
    times = {}
    for entry in report["benchmarks"]:
        if entry.get("aggregate_name", "median") != "median":
            continue
        times[entry.get("run_name", entry["name"])] = entry["cpu_time"]
    return times


def main():
    with open(sys.argv[1], encoding="utf-8") as handle:
        times = medians(json.load(handle))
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
    for name in SINGLES:
        if name in times:
            print(f"  {name[3:]:<24} {times[name]:10.0f} ns per call")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
