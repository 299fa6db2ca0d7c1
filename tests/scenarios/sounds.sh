# Every action of play makes its own sound, once: `state.sounds` counts the plays by name, and
# each step below must add exactly its sounds. The first run plays the tutorial (its five steps,
# a pick-up and drops, purchases, the merge, the button click); a stored court then plays a
# merge, a swap, a refused merge, upgrades with and without the money, and a line that passes,
# shoots and scores until the dunk show has run and a reward gift has come; a last run is away
# for half an hour and claims the welcome-back money.
source "$(dirname "$0")/lib.bash"

# The deltas between state lines, checked in python: each check names the step's line pair and
# the sounds it must add (every other action sound must stay as it was).
check() {
  python3 - "$@" <<'PY'
import json, sys
out, steps = sys.argv[1], json.loads(sys.argv[2])
lines = [json.loads(l) for l in out.splitlines()]
lines = [l for l in lines if "sounds" in l]
# The sounds of the court's own play, which go on between the player's actions.
play = {"Catch", "Pass", "Shot", "Basket", "Miss", "Bills", "DunkReady", "Dunk", "Shatter", "Gift"}
def sounds(s): return s["sounds"]
for a, b, expected in steps:
    before, after = sounds(lines[a]), sounds(lines[b])
    added = {k: after.get(k, 0) - before.get(k, 0) for k in set(before) | set(after)}
    added = {k: v for k, v in added.items() if v and k not in play}
    assert added == expected, ("lines %d..%d" % (a, b), added, expected)
PY
}

# The first run: the tutorial, driven as a new player does it.
tutorial="$(play "$work/new" <<< 'advance 0.5
state
click TapToPlayButton
state
advance 1
state
drag 7 2
advance 0.5
state
click BuyButton
advance 1
state
drag 2 0
advance 0.5
state
click BuyButton
advance 1
state
drag 1 5
advance 5
state')"
check "$tutorial" '[[0, 1, {"Click": 1}],
  [2, 3, {"PickUp": 1, "Drop": 1, "Step": 1}],
  [3, 4, {"Buy": 1, "Step": 1}],
  [4, 5, {"PickUp": 1, "Merge": 1, "Step": 1}],
  [5, 6, {"Buy": 1, "Step": 1}],
  [6, 7, {"PickUp": 1, "Drop": 1, "Step": 1}]]' || fail "the tutorial's sounds"

# A stored court (slot keys from a first look): a line on the start row's first column, a pair to
# merge, two levels to swap and two figures at the top level, whose merge the drop refuses.
probe="$(play "$work/probe" <<< $'advance 0.1\nstate')"
read -r -a key <<< "$(field "$probe" '" ".join(x["key"] for x in s["slots"])')"
script="setpref int isTutorialPlayed 1"
for pair in "0 3" "5 3" "12 2" "13 2" "16 1" "17 4" "23 7" "24 7"; do
  read -r slot level <<< "$pair"
  script+=$'\n'"setpref int ${key[$slot]} $level"
done
play "$work/court" <<< "$script"$'\nsetpref float Money 0\nquit' > /dev/null

court="$(play "$work/court" <<< 'click TapToPlayButton
advance 1
state
drag 12 13
advance 0.5
state
drag 16 17
advance 0.5
state
drag 23 24
advance 0.5
state
click SpeedUpgradeButton
state
key L
key L
frames 1
state
click SpeedUpgradeButton
state
prefs
click BuyButton
state
advance 90
state
prefs')"
check "$court" '[[0, 1, {"PickUp": 1, "Merge": 1}],
  [1, 2, {"PickUp": 1, "Swap": 1}],
  [2, 3, {"PickUp": 1, "Refused": 1}],
  [3, 4, {"NoMoney": 1}],
  [5, 6, {"Upgrade": 1}],
  [6, 7, {"Buy": 1}]]' || fail "the drops' and the buttons' sounds"

# The line's play: every shot ends in a basket or a miss, every basket pays in bills once they
# land, and each dunk show and reward gift sounds once.
python3 - "$court" <<'PY' || fail "the line's sounds"
import json, sys
lines = [json.loads(l) for l in sys.argv[1].splitlines()]
lines, prefs = [l for l in lines if "sounds" in l], [l for l in lines if "ints" in l]
start, end = lines[5], lines[-1]
def added(name): return end["sounds"].get(name, 0) - start["sounds"].get(name, 0)
shots, baskets, misses = added("Shot"), added("Basket"), added("Miss")
assert baskets >= 3 and added("Pass") >= 3 and added("Catch") >= added("Pass"), end["sounds"]
assert 0 <= shots - baskets - misses <= 2, (shots, baskets, misses)  # some still in the air
assert 0 <= baskets - added("Bills") <= 2, (baskets, added("Bills"))  # bills still flying
dunks = end["dunk"]["count"] - start["dunk"]["count"]
assert dunks >= 1, end["dunk"]
for name in ("DunkReady", "Dunk", "Shatter"):
    assert added(name) == dunks, (name, added(name), dunks)
# The track's gifts given in this period (the purchase passes its first).
paid = lambda p: p["ints"].get("RewardPaidKey", 0)
gifts = paid(prefs[-1]) - paid(prefs[0])
assert end["rewardTrack"]["index"] == start["rewardTrack"]["index"], end["rewardTrack"]
assert gifts >= 1 and added("Gift") == gifts, (gifts, end["sounds"])
PY

# Welcome back after half an hour: the count ticks up, and the claim sounds once.
"$courtline" --headless --data-dir "$work/away" --clock 2026-01-01T10:00:00 <<< 'quit' > /dev/null
away="$("$courtline" --headless --strict --data-dir "$work/away" --clock 2026-01-01T10:30:00 <<< 'state
advance 2
state
click ClaimButton
state')"
check "$away" '[[0, 1, {"CountUp": 1}], [1, 2, {"Claim": 1}]]' || fail "the welcome-back sounds"
echo "sounds: ok"
