#!/usr/bin/env bash
# Start-up side by side: the window from process start to its first painted frame (offscreen)
# against a minimal Qt Widgets program showing one empty window (the window's time includes
# clubdeco handing over to clubdeco-qt), `clubdeco compute`, which loads no Qt, against a
# minimal C++ program printing one line, and PDF export (handed over to clubdeco-pdf) against a
# minimal QPdfWriter program. Wall and CPU time with hyperfine, peak
# memory with /usr/bin/time -v (median of several runs).
# Usage: benchmarks/startup.sh BUILD_DIR
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
runs=${CLUBDECO_STARTUP_RUNS:-30}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

export QT_QPA_PLATFORM=offscreen
export CLUBDECO_EXIT_AFTER_FIRST_PAINT=1
export XDG_RUNTIME_DIR=$scratch/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"

# "WALL CPU": median wall time and mean user+system time of the command, in milliseconds.
times_ms() {
    hyperfine -N --warmup 3 --runs "$runs" --export-json "$scratch/h.json" -- "$*" >/dev/null 2>&1
    python3 -c 'import json, sys
r = json.load(open(sys.argv[1]))["results"][0]
print("%.3f %.3f" % (r["median"] * 1000, (r["user"] + r["system"]) * 1000))' "$scratch/h.json"
}

# Median peak resident memory in KiB.
peak_kib() {
    local i
    for ((i = 0; i < 7; ++i)); do
        /usr/bin/time -v "$@" 2>&1 >/dev/null | sed -n 's/.*Maximum resident set size (kbytes): //p'
    done | sort -n | sed -n 4p
}

compare() {
    local what=$1 bound=$2
    shift 2
    local ours=() theirs=()
    while [[ $1 != -- ]]; do ours+=("$1"); shift; done
    shift
    theirs=("$@")
    if ! "${ours[@]}" >/dev/null 2>&1 </dev/null; then
        echo "  $what: skipped, '${ours[*]}' does not run to completion here"
        return 0
    fi
    local t_ours t_theirs m_ours m_theirs
    t_ours=$(times_ms "${ours[@]}")
    t_theirs=$(times_ms "${theirs[@]}")
    m_ours=$(peak_kib "${ours[@]}")
    m_theirs=$(peak_kib "${theirs[@]}")
    # shellcheck disable=SC2086 # the times are two words each
    python3 - "$what" "$bound" $t_ours $t_theirs "$m_ours" "$m_theirs" <<'PY'
import sys
what, bound = sys.argv[1], (None if sys.argv[2] == "-" else float(sys.argv[2]))
w1, c1, w2, c2, m1, m2 = map(float, sys.argv[3:])
def line(label, ours, theirs, unit):
    ratio = ours / theirs
    verdict = "" if bound is None else \
        f"  (target <= {bound:g}x: {'ok' if ratio <= bound else 'OVER'})"
    print(f"  {what} {label}: {ours:9.2f} {unit} vs {theirs:9.2f} {unit} = {ratio:4.2f}x{verdict}")
line("wall  ", w1, w2, "ms ")
line("cpu   ", c1, c2, "ms ")
line("memory", m1 / 1024, m2 / 1024, "MiB")
PY
}

echo "start-up (wall: median of $runs runs; cpu: user+system mean; memory: median of 7):"
compare "window to first paint" 1.2 "$build/clubdeco" -- "$build/benchmarks/minimal_window"
# The same window against one that draws some text too: what remains is the window's own.
compare "window vs text window " - "$build/clubdeco" -- "$build/benchmarks/minimal_window" \
    --with-text
# Against a window with the same kinds of widgets (benchmarks/minimal_form.cpp): what remains
# is what the program loads and does beyond showing them.
compare "window vs same widgets" 1.1 "$build/clubdeco" -- "$build/benchmarks/minimal_form"
# The same pair in instructions (callgrind): repeatable whatever else the machine is doing,
# where the times above move by a tenth on a loaded machine. Through the hand-over too.
instructions() {
    valgrind --tool=callgrind --trace-children=yes --callgrind-out-file=/dev/null "$@" 2>&1 \
        >/dev/null </dev/null | sed -n 's/.*Collected : //p' | awk '{s += $1} END {print s}'
}
if command -v valgrind >/dev/null; then
    python3 - "$(instructions "$build/clubdeco")" \
        "$(instructions "$build/benchmarks/minimal_form")" <<'PY'
import sys
ours, theirs = map(float, sys.argv[1:])
ratio = ours / theirs
print(f"  window vs same widgets instr :  {ours / 1e6:8.1f} M  vs  {theirs / 1e6:8.1f} M  = "
      f"{ratio:4.2f}x  (target <= 1.1x: {'ok' if ratio <= 1.1 else 'OVER'})")
PY
fi
compare "compute              " 1.5 "$build/clubdeco" compute --decimal-separator . -- \
    "$build/benchmarks/minimal_print"
# A one-page PDF (through the hand-over to clubdeco-pdf, on Qt Gui alone) against a QPdfWriter
# program writing one page.
compare "one-page PDF         " 1.2 "$build/clubdeco" export --format pdf --output \
    "$scratch/page.pdf" -- "$build/benchmarks/minimal_pdf" "$scratch/minimal-page.pdf" 1
# 125 tile pages (a 1 -> 2 m cone over 1 m) against a QPdfWriter program drawing as many.
compare "125 tile pages       " 1.5 "$build/clubdeco" export --format pdf --output \
    "$scratch/tiles.pdf" --diameter1 100 --diameter2 200 --distance 100 --layout tiles -- \
    "$build/benchmarks/minimal_pdf" "$scratch/minimal.pdf" 125
