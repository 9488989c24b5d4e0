#!/usr/bin/env bash
# Runs one fuzz target for a while from its seed corpus, then replays the seeds once more.
# Usage: run_fuzzer.sh FUZZER SEED_DIR SECONDS [MAX_LEN]
# MAX_LEN is the largest input in bytes (1024 unless given: image files need more).
# New inputs go to a scratch corpus; a crashing input is kept as fuzz-artifacts/NAME-crash-… in
# the current directory for the regression test. With CLUBDECO_FUZZ_KEEP_CORPUS=1 (./fuzz sets
# it) the new inputs that reach code the seeds do not are merged into SEED_DIR afterwards, so
# that runs add up; the seeds already there stay.
set -euo pipefail
fuzzer=$1
seeds=$2
seconds=$3
max_len=${4:-1024}
name=$(basename "$fuzzer")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p fuzz-artifacts
"$fuzzer" -max_total_time="$seconds" -max_len="$max_len" -timeout=10 -print_final_stats=1 \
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
if [[ ${CLUBDECO_FUZZ_KEEP_CORPUS:-0} == 1 ]]; then
    before=$(find "$seeds" -type f | wc -l)
    "$fuzzer" -merge=1 -max_len="$max_len" -timeout=10 "$seeds" "$work" 2>"$work.log" || {
        status=$?
        tail -n 20 "$work.log" >&2
        rm -f "$work.log"
        exit "$status"
    }
    rm -f "$work.log"
    echo "kept: $(($(find "$seeds" -type f | wc -l) - before)) new inputs in $seeds"
fi
