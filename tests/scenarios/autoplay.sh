# The autoplayer's opening: a new player plays five minutes of a fresh game and meets the first
# targets of the balance report (a purchase within 30 s of tapping to play, the tutorial done
# within 2 minutes, never more than 60 s with nothing to buy or merge). A data change that spoils
# the opening fails here. A second, short greedy run twice over shows a seed's run repeats.
source "$(dirname "$0")/lib.bash"
autoplay() { "$courtline" --headless --autoplay "$1" --play-minutes "$2" --seed 3 --csv "$3"; }

autoplay new-player 5 "$work/opening.csv"
python3 - "$work/opening.csv" <<'PY' || fail "opening targets"
import csv, sys
rows = [{k: v for k, v in r.items()} for r in csv.DictReader(open(sys.argv[1]))]
assert len(rows) == 301, "one line a second, 0 to 300: %d" % len(rows)
def first(column):
    return next((float(r["time"]) for r in rows if float(r[column]) >= 1), None)
purchase, tutorial = first("purchases"), first("tutorial_done")
longest = run = 0
for r in rows:
    run = 0 if r["opportunity"] == "1" else run + 1
    longest = max(longest, run)
problems = []
if purchase is None or purchase > 30: problems.append("first purchase at %s s" % purchase)
if tutorial is None or tutorial > 120: problems.append("tutorial done at %s s" % tutorial)
if longest > 60: problems.append("%d s with nothing to buy or merge" % longest)
if problems: sys.exit("; ".join(problems))
PY

autoplay greedy 1 "$work/a.csv"
autoplay greedy 1 "$work/b.csv"
cmp -s "$work/a.csv" "$work/b.csv" || fail "two greedy runs of one seed differ"
expect_eq "$(awk -F, 'NR > 1 && $NF != 1' "$work/a.csv" | wc -l)" 0 "the app runs every second"
echo "autoplay: ok"
