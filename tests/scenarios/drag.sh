# Dragging figures through the driver on stored courts: a merge, a move to a free slot, a swap
# that carries the first-player flag, a short press and a release off the field that put the
# figure back without feedback, a refused merge at the top level; and picking up the middle
# figure of a running line, which breaks the pass to the next one until the line re-forms.
source "$(dirname "$0")/lib.bash"

probe="$(play "$work/probe" <<< $'advance 0.1\nstate')"
read -r -a key <<< "$(field "$probe" '" ".join(x["key"] for x in s["slots"])')"
# A press on the figure standing on a slot, a little above its feet.
above() { field "$probe" '"%s %s" % (s["slots"]['"$1"']["screen"][0], s["slots"]['"$1"']["screen"][1] + 40)'; }
read -r pressX pressY <<< "$(above 11)"

# A court stored after the tutorial: "slot level ..." pairs, then a restart.
store() {
  local data="$1"
  shift
  local script="setpref int isTutorialPlayed 1"
  while [ $# -gt 0 ]; do
    script+=$'\n'"setpref int ${key[$1]} $2"
    shift 2
  done
  play "$data" <<< "$script"$'\nquit' > /dev/null
}

# Five slots a row, the start row first; levels count from 0 and 7 is the highest. No figure
# starts on a start slot, so no basket's pulse mixes with the drops' until the last two steps.
store "$work/court" 10 3 11 3 16 2 20 7 21 7
out="$(play "$work/court" <<< "advance 1.5
state
drag 10 11
advance 0.5
state
drag 16 17
advance 0.5
state
drag 20 21
advance 0.5
state
drag 17 18 0.1
advance 0.5
state
press $pressX $pressY
frames 1
move 1075 5
advance 0.6
release
advance 0.5
state
drag 17 2
advance 0.5
state
drag 11 2
advance 0.5
state")"

python3 - "$out" <<'PY' || fail "drops"
import json, sys
lines = [json.loads(l) for l in sys.argv[1].splitlines()]
def court(s): return {x["index"]: (x["level"], x["first"]) for x in s["slots"] if x["level"] is not None}
def pulses(a, b, pattern): return b["haptics"].get(pattern, 0) - a["haptics"].get(pattern, 0)
success, warning, heavy = "1", "2", "6"
start, merged, moved, top, short, away, placed, swapped = lines
assert court(start) == {10: (3, False), 11: (3, False), 16: (2, False), 20: (7, False), 21: (7, False)}, court(start)

# Two level-3 figures: one level-4 figure on the target, the origin empty, the success pattern.
assert court(merged) == {11: (4, False), 16: (2, False), 20: (7, False), 21: (7, False)}, court(merged)
assert (pulses(start, merged, success), pulses(start, merged, warning)) == (1, 0)
assert pulses(start, merged, heavy) == 1  # the pick-up

# Onto a free slot: moved, with the success pattern.
assert court(moved) == {11: (4, False), 17: (2, False), 20: (7, False), 21: (7, False)}, court(moved)
assert (pulses(merged, moved, success), pulses(merged, moved, warning)) == (1, 0)

# Two level-7 figures refuse to merge, with the warning pattern.
assert court(top) == court(moved), court(top)
assert (pulses(moved, top, warning), pulses(moved, top, success)) == (1, 0)

# A short press, then a release away from every slot: back on the own slot, no feedback.
for before, after in ((top, short), (short, away)):
    assert court(after) == court(moved), court(after)
    assert pulses(before, after, heavy) == 1, "picked up"
    assert pulses(before, after, success) == pulses(before, after, warning) == 0

# Onto a start slot: the figure is a first player there.
assert court(placed) == {2: (2, True), 11: (4, False), 20: (7, False), 21: (7, False)}, court(placed)
assert pulses(away, placed, success) == 1
# Onto another level on a start slot: swapped, and the first-player flag moves with the figure.
assert court(swapped) == {2: (4, True), 11: (2, False), 20: (7, False), 21: (7, False)}, court(swapped)
assert (pulses(placed, swapped, warning), pulses(placed, swapped, success)) == (1, 0)
print("drag: merge, move, top level, short press, off the field, swap with a start slot")
PY

# A running line of three from the middle start slot; the middle figure is picked up while it
# passes to the last one, whose catch is under way.
store "$work/line" 2 0 7 0 12 1
read -r pressX pressY <<< "$(above 7)"
line="$(play "$work/line" <<< "advance 6.1
state
press $pressX $pressY
frames 2
state
release
frames 1
state
advance 30
state")"

python3 - "$line" <<'PY' || fail "line"
import json, sys
before, held, dropped, later = [json.loads(l) for l in sys.argv[1].splitlines()]
slot = lambda s, i: s["slots"][i]
assert slot(before, 7)["state"] == "Pass" and slot(before, 12)["haveABall"], (slot(before, 7), slot(before, 12))
assert slot(held, 7)["state"] == "HoldByPlayer", slot(held, 7)
# The held figure's ball is set free and its after-player no longer waits for it.
assert not slot(held, 7)["haveABall"] and not slot(held, 12)["haveABall"], (slot(held, 7), slot(held, 12))
assert slot(held, 12)["state"] == "Idle", slot(held, 12)
# A short press: the figure is back, and the line plays again.
assert slot(dropped, 7)["state"] == "Idle" and slot(dropped, 7)["level"] == 0, slot(dropped, 7)
assert slot(later, 2)["after"] == 7 and slot(later, 7)["after"] == 12, (slot(later, 2), slot(later, 7))
assert later["money"] > held["money"], (held["money"], later["money"])
assert later["sounds"].get("Basket", 0) > held["sounds"].get("Basket", 0), later["sounds"]
print("drag: the line breaks under a pick-up and plays again")
PY
# What drag refuses: an empty or missing slot, a hold outside (0, 60] s, a slot that is no whole
# number. Each is one error line, and the court is left as it was.
errors="$("$courtline" --headless --data-dir "$work/line" <<< 'advance 0.5
drag 0 1
drag 30 1
drag 7 12 0
drag 7 12 61
drag 7.5 12
state')"
python3 - "$errors" <<'PY' || fail "errors"
import json, sys
lines = [json.loads(l) for l in sys.argv[1].splitlines()]
assert len(lines) == 6 and all("error" in l for l in lines[:5]), lines
court = {x["index"]: x["level"] for x in lines[5]["slots"] if x["level"] is not None}
assert court == {2: 0, 7: 0, 12: 1}, court
PY
echo "drag: ok"
