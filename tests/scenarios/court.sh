# The court through the driver: buying fills the start slots in their order and then the others,
# a full court locks the buy button, and a restart rebuilds the stored court once the tutorial
# has been played (and leaves the editor's figure standing before that). The tutorial itself is
# tutorial.sh's: here it is marked played after the first run, so buying is open from the start.
source "$(dirname "$0")/lib.bash"
data="$work/data"

# slots JSON_LINE: "index:level:first" for every occupied slot, in slot order.
slots() {
  field "$1" '" ".join("%d:%d:%d" % (x["index"], x["level"], x["first"]) for x in s["slots"] if x["level"] is not None)'
}

# setpref writes one typed value; a value its type cannot hold is an error line.
typed="$("$courtline" --headless --data-dir "$work/typed" <<'SCRIPT'
setpref int whole 42
setpref float share 0.5
setpref string name Courtline
setpref int whole 1.5
setpref int whole 3000000000
setpref float share 1e39
setpref bool flag 1
prefs
SCRIPT
)"
expect_eq "$(grep -c '"error"' <<< "$typed")" 4 "refused setpref values"
expect_eq "$(field "$(tail -n 1 <<< "$typed")" '(s["ints"]["whole"], s["floats"]["share"], s["strings"]["name"])')" "(42, 0.5, 'Courtline')" "typed values"

# A fresh court: the editor's figure stands in the middle of the second row. The stored balance
# is raised for the next run (a reload would not do: the wallet stores its own on the way out).
fresh="$(play "$data" <<< $'frames 1\nstate\nsetpref float Money 1000000\nsetpref int isTutorialPlayed 1\nprefs')"
fresh_prefs="$(sed -n 2p <<< "$fresh")"
fresh="$(sed -n 1p <<< "$fresh")"
expect_eq "$(field "$fresh" 'len(s["slots"])')" 30 "slot count"
expect_eq "$(field "$fresh" '[x["area"] for x in s["slots"]] == [i // 5 for i in range(30)]')" True "one area per row"
expect_eq "$(slots "$fresh")" "7:0:0" "the editor's figure"
expect_eq "$(field "$fresh" 's["buyActive"]')" True "buy active on a fresh court"
# The start row is nearest the camera, so lowest on the screen; rows rise towards the hoop.
expect_eq "$(field "$fresh" 'all(s["slots"][i]["screen"][1] < s["slots"][i + 5]["screen"][1] for i in range(25))')" True "rows rise up the screen"

# The editor's figure is a level-0 figure on a key that was never written, so it is not stored:
# once the tutorial has been played it is gone and its slot comes back empty.
key7="$(field "$fresh" 's["slots"][7]["key"]')"
expect_eq "$(field "$fresh_prefs" '"'"$key7"'" in s["ints"]')" False "the editor's figure is not stored"

# Each purchase takes the next free slot: the start row left to right, then the rest in order.
script=$'frames 1\nstate\nclick TapToPlayButton\n'
for _ in $(seq 30); do script+=$'click BuyButton\nstate\n'; done
script+=$'frames 2\nstate\nclick BuyButton\nquit\n'
# Not strict: the refused click prints its error and the run goes on to store the court on quit.
out="$("$courtline" --headless --data-dir "$data" <<< "$script")"
expect_eq "$(slots "$(sed -n 1p <<< "$out")")" "" "after the tutorial, no editor's figure"
order="$(sed -n 2,31p <<< "$out" | python3 -c '
import json, sys
for n, line in enumerate(sys.stdin):
    filled = sorted(x["index"] for x in json.loads(line)["slots"] if x["level"] is not None)
    if filled != list(range(n + 1)):
        print("purchase %d filled %s" % (n + 1, filled))
        break
else:
    print("in order")
')"
expect_eq "$order" "in order" "buying order"
full="$(sed -n 32p <<< "$out")"
expect_eq "$(field "$full" 'all(x["level"] == 0 and x["first"] == (x["index"] < 5) for x in s["slots"])')" True "a full court of first figures on the start row"
expect_eq "$(field "$full" 's["buyActive"]')" False "buy not active on a full court"
expect_eq "$(field "$full" '"BuyButton" in s["buttons"]')" False "buy not clickable on a full court"
expect_eq "$(sed -n 33p <<< "$out" | grep -c '"error"')" 1 "no click on the locked buy button"
# Lines: every figure of a column stands behind the next one, from the start row to the hoop.
expect_eq "$(field "$full" 'all(x["lineActive"] for x in s["slots"])')" True "all lines active"
expect_eq "$(field "$full" 'sum(x["after"] is None for x in s["slots"])')" 5 "one shooter per line"

# After the tutorial, a restart rebuilds the stored court. Two stored levels are changed as a
# merge would have left them.
keys="$(field "$full" '" ".join(s["slots"][i]["key"] for i in (0, 12))')"
read -r key0 key12 <<< "$keys"
play "$data" > /dev/null <<SCRIPT
setpref int $key0 3
setpref int $key12 7
SCRIPT
restored="$(play "$data" <<< $'frames 1\nstate')"
expect_eq "$(field "$restored" 's["slots"][0]["level"], s["slots"][12]["level"], s["slots"][7]["level"]')" "(3, 7, 0)" "stored levels"
expect_eq "$(field "$restored" 'sum(x["level"] is not None for x in s["slots"])')" 30 "every stored figure back"
expect_eq "$(field "$restored" 'all(x["first"] == (x["index"] < 5) for x in s["slots"] if x["level"] is not None)')" True "start-row figures are first"
again="$(play "$data" <<< $'frames 1\nstate')"
expect_eq "$(slots "$again")" "$(slots "$restored")" "a second restart shows the same court"

# Before the tutorial the editor's figure stands and nothing stored is created.
play "$data" > /dev/null <<< 'setpref int isTutorialPlayed 0'
before="$(play "$data" <<< $'frames 1\nstate')"
expect_eq "$(slots "$before")" "7:0:0" "only the editor's figure before the tutorial"
echo "court: ok"
