#!/usr/bin/env bash
# `clubdeco compute --batch` side by side with one `compute --json` process per section: the
# cost of one item in a batch (the time of 20000 lines less that of one line, per line)
# against the cost of a whole process for it, and against the same cost in a plain C++
# program doing the same parse, steps and JSON line (benchmarks/batch_reference.cpp).
# Usage: benchmarks/batch.sh BUILD_DIR
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
items=${CLUBDECO_BATCH_ITEMS:-20000}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

python3 - "$items" >"$scratch/many.jsonl" <<'PY'
import json, sys
for i in range(int(sys.argv[1])):
    print(json.dumps({"diameter1": "%.3f" % (2 + i % 300 / 100), "diameter2": "%.3f" % (6 + i % 7),
                      "distance": "%d" % (10 + i % 11), "decimal_separator": "."}))
PY
head -n 1 "$scratch/many.jsonl" >"$scratch/one.jsonl"

# median_ms INPUT RUNS [COMMAND]: the command's median wall time over INPUT, in ms.
median_ms() {
    local command=${3:-$build/clubdeco compute --batch}
    hyperfine -N --warmup 2 --runs "${2:-10}" --export-json "$scratch/h.json" \
        --input "$1" -- "$command" >/dev/null 2>&1 ||
        hyperfine --warmup 2 --runs "${2:-10}" --export-json "$scratch/h.json" \
            -- "$command <$1" >/dev/null 2>&1
    python3 -c 'import json, sys; print(json.load(open(sys.argv[1]))["results"][0]["median"] * 1000)' "$scratch/h.json"
}

many=$(median_ms "$scratch/many.jsonl" 5)
one=$(median_ms "$scratch/one.jsonl" 20)
reference=$build/benchmarks/batch_reference
ref_many=$(median_ms "$scratch/many.jsonl" 5 "$reference")
ref_one=$(median_ms "$scratch/one.jsonl" 20 "$reference")
hyperfine -N --warmup 3 --runs 20 --export-json "$scratch/p.json" \
    -- "$build/clubdeco compute --json --decimal-separator . --diameter1 2.5 --diameter2 7 --distance 12" >/dev/null 2>&1
process=$(python3 -c 'import json, sys; print(json.load(open(sys.argv[1]))["results"][0]["median"] * 1000)' "$scratch/p.json")
python3 - "$items" "$many" "$one" "$process" "$ref_many" "$ref_one" <<'PY'
import sys
items, many, one, process, ref_many, ref_one = int(sys.argv[1]), *map(float, sys.argv[2:])
per_item_us = (many - one) / (items - 1) * 1000
print("compute --batch:")
print(f"  {items} lines {many:8.1f} ms, one line {one:6.2f} ms")
print(f"  per item {per_item_us:8.2f} us; a process per item {process * 1000:8.0f} us "
      f"({process * 1000 / per_item_us:5.0f}x the batch's cost)")
ref_item_us = (ref_many - ref_one) / (items - 1) * 1000
ratio = per_item_us / ref_item_us
print(f"  per item {per_item_us:8.2f} us vs a plain C++ program {ref_item_us:8.2f} us = "
      f"{ratio:4.2f}x  (target <= 1.2x: {'ok' if ratio <= 1.2 else 'OVER'})")
PY
