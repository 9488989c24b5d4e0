#!/usr/bin/env bash
# `clubdeco compute --batch` side by side with one `compute --json` process per section: the
# cost of one item in a batch (the time of 20000 lines less that of one line, per line)
# against the cost of a whole process for it.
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

median_ms() {
    hyperfine -N --warmup 2 --runs "${2:-10}" --export-json "$scratch/h.json" \
        --input "$1" -- "$build/clubdeco compute --batch" >/dev/null 2>&1 ||
        hyperfine --warmup 2 --runs "${2:-10}" --export-json "$scratch/h.json" \
            -- "$build/clubdeco compute --batch <$1" >/dev/null 2>&1
    python3 -c 'import json, sys; print(json.load(open(sys.argv[1]))["results"][0]["median"] * 1000)' "$scratch/h.json"
}

many=$(median_ms "$scratch/many.jsonl" 5)
one=$(median_ms "$scratch/one.jsonl" 20)
hyperfine -N --warmup 3 --runs 20 --export-json "$scratch/p.json" \
    -- "$build/clubdeco compute --json --decimal-separator . --diameter1 2.5 --diameter2 7 --distance 12" >/dev/null 2>&1
process=$(python3 -c 'import json, sys; print(json.load(open(sys.argv[1]))["results"][0]["median"] * 1000)' "$scratch/p.json")
python3 - "$items" "$many" "$one" "$process" <<'PY'
import sys
items, many, one, process = int(sys.argv[1]), *map(float, sys.argv[2:])
per_item_us = (many - one) / (items - 1) * 1000
print("compute --batch:")
print(f"  {items} lines {many:8.1f} ms, one line {one:6.2f} ms")
print(f"  per item {per_item_us:8.2f} us; a process per item {process * 1000:8.0f} us "
      f"({process * 1000 / per_item_us:5.0f}x the batch's cost)")
PY
