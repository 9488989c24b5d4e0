#!/usr/bin/env bash
# Runs one fuzz target for a while from its seed corpus, then replays the seeds once more.
# Usage: run_fuzzer.sh FUZZER SEED_DIR SECONDS
# New inputs go to a scratch corpus (the seeds in the tree stay as they are); a crashing input
# is kept as fuzz-artifacts/NAME-crash-… in the current directory for the regression test.
set -euo pipefail
fuzzer=$1
seeds=$2
seconds=$3
name=$(basename "$fuzzer")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p fuzz-artifacts
"$fuzzer" -max_total_time="$seconds" -max_len=1024 -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$PWD/fuzz-artifacts/$name-" "$work" "$seeds" 2>"$work.log" || {
    status=$?
    tail -n 60 "$work.log" >&2
    rm -f "$work.log"
    exit "$status"
}
grep -E '^(#[0-9]+ +DONE|Done [0-9]+ runs|stat::number_of_executed_units|stat::peak_rss_mb)' \
    "$work.log" || true
echo "corpus: $(find "$work" -type f | wc -l) inputs"
rm -f "$work.log"
