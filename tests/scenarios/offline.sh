# Offline earnings end to end, with the run's clock set: half an hour away counts up to rate x
# 1800 and pays once on claim (a click before the count ends finds no button), three hours pay
# the two-hour cap, a clock set back pays nothing, and losing and regaining focus in one run pays
# nothing extra. The panel holds back every press meant for the menu under it.
source "$(dirname "$0")/lib.bash"
rate="$(python3 -c 'import json; print(json.load(open("'"$(dirname "$0")"'/../../assets/OfflineEarning.json"))["ratePerSecond"])')"

# at DATA TIME SCRIPT: a run started at that local time.
at() {
  local data="$1" time="$2"
  shift 2
  "$courtline" --headless --data-dir "$data" --clock "$time" <<< "$1"
}

data="$work/half-hour"
first="$(at "$data" 2026-01-01T10:00:00 $'state\nquit')"
expect_eq "$(field "$first" '(s["offline"]["passedSecond"], s["offline"]["panel"])')" "(0, False)" "a first start"
money="$(field "$first" 's["money"]')"

out="$(at "$data" 2026-01-01T10:30:00 $'state\nadvance 0.5\nclick ClaimButton\nstate\nadvance 2\nstate\nclick ClaimButton\nstate\nclick ClaimButton\nstate')"
start="$(sed -n 1p <<< "$out")"
expect_eq "$(field "$start" '(s["offline"]["passedSecond"], s["offline"]["panel"])')" "(1800, True)" "half an hour away"
expect_eq "$(field "$start" '"TapToPlayButton" in s["buttons"] and "ClaimButton" not in s["buttons"]')" True "counting"
expect_eq "$(sed -n 2p <<< "$out" | grep -c 'no active, interactable button named .ClaimButton.')" 1 "no claim while counting"
expect_eq "$(field "$(sed -n 3p <<< "$out")" 's["money"]')" "$money" "nothing paid while counting"
counted="$(sed -n 4p <<< "$out")"
expect_eq "$(field "$counted" '"ClaimButton" in s["buttons"] and s["offline"]["panel"]')" True "the count has ended"
claimed="$(sed -n 5p <<< "$out")"
expect_eq "$(field "$claimed" 's["money"]')" "$(python3 -c "print(float($money + $rate * 1800))")" "claim pays rate x 1800"
expect_eq "$(field "$claimed" 's["offline"]["panel"]')" False "the claim hides the panel"
expect_eq "$(sed -n 6p <<< "$out" | grep -c '"error"')" 1 "a second claim finds no button"
expect_eq "$(field "$(sed -n 7p <<< "$out")" 's["money"]')" "$(field "$claimed" 's["money"]')" "paid once"

# The panel is modal: the menu under it takes neither a click by name nor taps on TAP TO PLAY
# or outside the card, and opens at the first click once the claim has hidden the panel.
data="$work/modal"
at "$data" 2026-01-01T10:00:00 'quit' > /dev/null
out="$(at "$data" 2026-01-01T10:30:00 $'advance 0.5\nclick TapToPlayButton\ntap 540 422\ntap 40 1880\nadvance 2\nstate\nclick ClaimButton\nclick TapToPlayButton\nstate')"
expect_eq "$(sed -n 1p <<< "$out" | grep -c 'button .TapToPlayButton. is covered by .OfflinePanel/Shade.')" 1 "the menu's button is covered"
covered="$(sed -n 2p <<< "$out")"
expect_eq "$(field "$covered" '(s["screens"]["mainMenu"], s["screens"]["inGame"], s["offline"]["panel"], s["money"])')" "(True, False, True, $money)" "taps under the panel reach nothing"
played="$(sed -n 3p <<< "$out")"
expect_eq "$(field "$played" '(s["screens"]["mainMenu"], s["screens"]["inGame"], s["offline"]["panel"])')" "(False, True, False)" "tap to play after the claim"

data="$work/three-hours"
at "$data" 2026-01-01T10:00:00 'quit' > /dev/null
out="$(at "$data" 2026-01-01T13:00:00 $'advance 3\nstate\nclick ClaimButton\nstate')"
expect_eq "$(field "$(sed -n 1p <<< "$out")" 's["offline"]["passedSecond"]')" 7200 "three hours pay the cap"
expect_eq "$(field "$(sed -n 2p <<< "$out")" 's["money"] - '"$money")" "$(python3 -c "print(float($rate * 7200))")" "capped payment"

data="$work/set-back"
at "$data" 2026-01-01T10:00:00 'quit' > /dev/null
out="$(at "$data" 2026-01-01T09:00:00 $'state\nadvance 1\nstate')"
expect_eq "$(field "$(sed -n 1p <<< "$out")" 's["offline"]["passedSecond"]')" 0 "a clock set back"
expect_eq "$(field "$(sed -n 2p <<< "$out")" '(s["offline"]["panel"], s["money"])')" "(False, $money)" "nothing paid"

# Focus away for a minute in the middle of a run, then a restart at once: nothing more is due.
data="$work/focus"
at "$data" 2026-01-01T10:00:00 'quit' > /dev/null
out="$(at "$data" 2026-01-01T10:00:01 $'advance 1\nfocus 0\nadvance 60\nfocus 1\nadvance 1\nstate\nquit')"
expect_eq "$(field "$out" 's["offline"]["passedSecond"]')" 1 "focus loss and return pay nothing extra"
last="$(python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["values"]["OfflineEarning"]["dateTime"][:19])' "$data/save.json")"
expect_eq "$last" "2026-01-01T10:01:03" "the last-seen time is the quit's"
out="$(at "$data" 2026-01-01T10:01:03 $'state')"
expect_eq "$(field "$out" 's["offline"]["passedSecond"]')" 0 "a restart right after pays nothing"
echo "offline: ok"
