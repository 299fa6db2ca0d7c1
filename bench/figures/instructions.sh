#!/usr/bin/env bash
# Instructions of the court benchmark's frames, counted by callgrind: they stay the same however
# busy the machine is, where the time figures move with the load. The benchmark tells callgrind to
# count only the whole frames of its first kCountedFrames (court_bench.cpp) and dumps them; the
# frames after and the set-up run uncounted. Prints `name<TAB>value<TAB>unit<TAB>goal` lines for
# scripts/bench: per frame and per figure-frame of the full court, and the stress court's cost per
# figure-frame over the full court's.
set -euo pipefail
bench="${COURTLINE_BUILD:?}/bench/court_bench"
read -r -a pin <<<"${COURTLINE_PIN:-}"
command -v valgrind >/dev/null || { echo "instructions: valgrind is missing" >&2; exit 1; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

"${pin[@]}" valgrind --tool=callgrind --instr-atstart=no --collect-atstart=no \
  --callgrind-out-file="$work/counts.%p" "$bench" \
  --benchmark_filter='BM_(Full|Stress)CourtFrame' >/dev/null 2>"$work/valgrind.txt" ||
  { cat "$work/valgrind.txt" >&2; exit 1; }

# One dump per court, named by the benchmark; callgrind_annotate sums each.
for dump in "$work"/counts.*.*; do
  callgrind_annotate "$dump" 2>/dev/null | sed -n \
    -e 's/^Trigger: Client Request: \(.*\)/court \1/p' \
    -e 's/^ *\([0-9,]*\) .*PROGRAM TOTALS/total \1/p'
done | tr -d , >"$work/totals.txt"

python3 - "$work/totals.txt" <<'PY'
import sys

frames = 300  # kCountedFrames in court_bench.cpp
# A quarter of the 1.387 M a full-court frame ran when its goals were set (atomic handles, every
# standing figure in the physics).
full_goal_m = 0.347
figures = {"full": 30, "stress": 480}
counts, court = {}, None
for line in open(sys.argv[1]):
    kind, value = line.split()
    if kind == "court":
        court = value
    elif court:
        counts[court] = int(value)
if "full" not in counts:
    sys.exit("instructions: no count for the full court")
per_frame = counts["full"] / frames
print(f"full court: instructions per frame\t{per_frame / 1e6:.3f}\tM\t<={full_goal_m}")
print(f"full court: instructions per figure-frame\t{per_frame / figures['full'] / 1e3:.1f}\tk\t-")
if "stress" in counts:
    ratio = (counts["stress"] / figures["stress"]) / (counts["full"] / figures["full"])
    print(f"stress court: instructions per figure, 480 over 30\t{ratio:.3f}\tx\t<=1.05")
PY
