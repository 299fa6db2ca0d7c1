# A new player on a fresh data folder plays the first-run tutorial with clicks and drags only:
# the placed figure onto a start slot, a purchase, the merge, a second purchase and the link;
# then players who follow nothing but the hands on screen (tests/scenarios/player/tutorial_player.py).
# The end is stored, so the next start shows the stored court and no tutorial. A player who quits
# before the end starts the tutorial over on the next run.
source "$(dirname "$0")/lib.bash"

# Slots count row by row from the start row, five a row: the figure placed for the tutorial
# stands on 7; the start row is 0 to 4, and 5 is straight ahead of 0.
out="$(play "$work/new" <<< 'advance 0.5
state
click TapToPlayButton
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
advance 1
state
advance 4
state
prefs')"

python3 - "$out" <<'PY' || fail "the whole tutorial"
import json, sys
lines = [json.loads(l) for l in sys.argv[1].splitlines()]
menu, start, placed, bought, merged, bought2, linked, done, prefs = lines
court = lambda s: {x["index"]: x["level"] for x in s["slots"] if x["level"] is not None}
steps = lambda s: s["tutorial"]["steps"]
buy = lambda s: "BuyButton" in s["buttons"]

assert menu["screens"]["mainMenu"] and steps(menu) == [False] * 5, menu["tutorial"]
assert not menu["tutorial"]["played"]
# Step 1: only the placed figure, and nothing to buy until it stands on a start slot.
assert court(start) == {7: 0} and not buy(start), (court(start), start["buttons"])
# Step 2: on a start slot it plays; the balance already pays for a figure, so the buy button is
# back at once.
assert court(placed) == {2: 0} and steps(placed) == [True, False, False, False, False], placed["tutorial"]
assert buy(placed), placed["buttons"]
# Step 3: the new figure takes the first start slot; buying waits for the merge.
assert court(bought) == {0: 0, 2: 0} and steps(bought)[:2] == [True, True], (court(bought), bought["tutorial"])
assert not buy(bought) and steps(bought)[2:] == [False] * 3, bought["buttons"]
# Step 4: merged on the partner's slot; buying is back.
assert court(merged) == {0: 1} and steps(merged)[:3] == [True] * 3, (court(merged), merged["tutorial"])
assert buy(merged) and not steps(merged)[3], merged["buttons"]
# Step 5: the third figure, to be linked in front of the merged one; buying waits again.
assert court(bought2) == {0: 1, 1: 0} and steps(bought2) == [True] * 4 + [False], bought2["tutorial"]
assert not buy(bought2), bought2["buttons"]
# Linked: the merged figure passes to it, the tutorial is over and stored.
assert court(linked) == {0: 1, 5: 0}, court(linked)
assert linked["slots"][0]["after"] == 5, linked["slots"][0]
assert steps(linked) == [True] * 5 and linked["tutorial"]["played"], linked["tutorial"]
assert buy(linked), linked["buttons"]
assert prefs["ints"].get("isTutorialPlayed") == 1, prefs["ints"]
# The whole first run, from the first frame to the end, takes well under two minutes.
assert linked["realTime"] < 30, linked["realTime"]
assert done["money"] > linked["money"], "the new line earns"
PY

again="$(play "$work/new" <<< 'advance 0.5
state
click TapToPlayButton
advance 0.5
state')"
python3 - "$again" <<'PY' || fail "the restart after the tutorial"
import json, sys
menu, court = [json.loads(l) for l in sys.argv[1].splitlines()]
levels = {x["index"]: x["level"] for x in court["slots"] if x["level"] is not None}
assert levels == {0: 1, 5: 0}, levels  # the stored court; the placed figure is gone
t = court["tutorial"]
assert t["played"] and t["steps"] == [False] * 5 and t["hand"] is None, t
assert t["shown"] == [], t  # nothing of the tutorial shows with a figure on the start row
assert "BuyButton" in court["buttons"], court["buttons"]
PY

# Quitting in step 4, after the merge: nothing of the tutorial is stored, and the next run is a
# first run again, with the placed figure and step 1.
quit4="$(play "$work/quit" <<< 'click TapToPlayButton
advance 1
drag 7 2
advance 0.5
click BuyButton
advance 1
drag 2 0
advance 0.5
state
prefs
quit')"
python3 - "$quit4" <<'PY' || fail "quitting in step 4"
import json, sys
merged, prefs = [json.loads(l) for l in sys.argv[1].splitlines()]
assert merged["tutorial"]["steps"] == [True] * 3 + [False] * 2, merged["tutorial"]
assert prefs["ints"].get("isTutorialPlayed", 0) != 1, prefs["ints"]
PY
over="$(play "$work/quit" <<< 'advance 0.5
click TapToPlayButton
advance 0.5
state')"
python3 - "$over" <<'PY' || fail "the run after quitting"
import json, sys
s = json.loads(sys.argv[1])
levels = {x["index"]: x["level"] for x in s["slots"] if x["level"] is not None}
assert levels == {7: 0}, levels
assert not s["tutorial"]["played"] and s["tutorial"]["steps"] == [False] * 5, s["tutorial"]
assert s["tutorial"]["hand"] is not None, s["tutorial"]
assert "BuyButton" not in s["buttons"], s["buttons"]
PY
# New players who only follow the hands: one finishes with the merge; one who links the dragged
# figure in front of its merge partner first cannot end the tutorial early, and ends it in order.
for kind in follow link-first; do
  python3 "$(dirname "$0")/player/tutorial_player.py" "$courtline" "$work/$kind" "$kind" \
    || fail "a player who follows the hands ($kind)"
done
echo "tutorial: ok"
