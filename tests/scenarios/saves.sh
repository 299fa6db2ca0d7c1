# Everything the game keeps, across a quit and across a kill. A session touches every stored
# value (the court with a merge, the three upgrade tracks, the balance, a dunk show, the reward
# track, the level, the tutorial flag, sound, vibration and mute, the last-seen time), quits, and
# the next start shows each one back. Then a run is killed with SIGKILL in the middle of play: the
# next start reads both files (nothing set aside) and is at most about a second behind.
source "$(dirname "$0")/lib.bash"
data="$work/session"

# at DATA TIME: a run started at that local time, commands on stdin.
at() { play "$1" --clock "$2"; }

# The tutorial counts as played, so the court is rebuilt from what is stored (the sound mute has
# no button in the scene: it is written as the developer panel's values tab writes it).
at "$data" 2026-01-01T10:00:00 <<< $'setpref int isTutorialPlayed 1\nquit' > /dev/null
session="$(at "$data" 2026-01-01T10:00:00 <<'SCRIPT'
click TapToPlayButton
advance 1
key L
key L
key L
key L
key L
click BuyButton
advance 0.2
click BuyButton
advance 0.2
click BuyButton
advance 0.2
click BuyButton
advance 1
drag 0 1
click SpeedUpgradeButton
click IncomeUpgradeButton
click SettingsButton
click SoundButton
click VibrationButton
click CloseSettingsButton
setpref int IsMuted 1
key F1
click LevelTab
type LevelInput 3
click GoButton
click CloseDevPanelButton
advance 60
state
prefs
quit
SCRIPT
)"
before="$(sed -n 1p <<< "$session")"
stored="$(sed -n 2p <<< "$session")"
# Half an hour later: the values as the game shows them, then the offline panel.
after="$(at "$data" 2026-01-01T10:30:00 <<< $'frames 1\nstate\nprefs')"

python3 - "$before" "$stored" "$after" <<'PY' || fail "a restart"
import json, sys
before, stored, after, stored_after = [json.loads(l) for l in sys.argv[1:3] + sys.argv[3].splitlines()]
def court(s): return {x["index"]: x["level"] for x in s["slots"] if x["level"] is not None}
def upgrades(s): return {u["name"]: u["level"] for u in s["upgrades"]}

# The session reached every value it means to store.
assert court(before) == {1: 1, 2: 0, 3: 0}, court(before)  # four bought, two merged
assert all(level > 0 for level in upgrades(before).values()), upgrades(before)
assert before["dunk"]["count"] >= 1, before["dunk"]
assert before["rewardTrack"]["fill"] > 0, before["rewardTrack"]
assert before["level"]["index"] == 2, before["level"]
assert (before["sound"]["enabled"], before["vibration"]) == (False, False)

# Each came back.
assert court(after) == court(before), (court(before), court(after))
assert upgrades(after) == upgrades(before), (upgrades(before), upgrades(after))
assert after["money"] == before["money"], (before["money"], after["money"])
assert after["dunk"]["count"] == before["dunk"]["count"], after["dunk"]
# The bar is restored where it was heading at the quit.
floats, ints = stored["floats"], stored["ints"]
assert after["rewardTrack"] == {"index": ints["IndexKey"], "fill": floats["FillAmountKey"]}, (stored, after["rewardTrack"])
assert abs(after["rewardTrack"]["fill"] - before["rewardTrack"]["fill"]) < 0.05, after["rewardTrack"]
assert after["level"] == {"index": 2, "label": "Level 3"}, after["level"]
assert after["sound"] == {"enabled": False, "paused": True, "muted": True}, after["sound"]
assert after["vibration"] is False
assert stored_after["ints"]["isTutorialPlayed"] == 1
# The last-seen time is the quit's: half an hour after the start, less the session.
away = 1800 - before["realTime"]
assert abs(after["offline"]["passedSecond"] - away) <= 1, (after["offline"], away)
assert after["offline"]["panel"], after["offline"]
print("saves: every value came back after a restart")
PY

# A run killed mid-play: the state 1.2 s before the kill must be on disk; nothing is lost beyond.
kill="$work/kill"
cp -r "$data" "$kill"
fifo="$work/kill.fifo"
mkfifo "$fifo"
"$courtline" --headless --strict --data-dir "$kill" --clock 2026-01-01T11:00:00 < "$fifo" \
  > "$work/kill.out" 2> "$work/kill.err" &
pid=$!
exec 3> "$fifo"
lines() { wc -l < "$work/kill.out"; }
wait_lines() {
  for _ in $(seq 3000); do [ "$(lines)" -ge "$1" ] && return; sleep 0.05; done
  fail "the killed run stopped answering"
}
# Half an hour away again: the panel is claimed once it has counted, then the court plays on.
printf 'advance 2.5\nclick ClaimButton\nadvance 10\nstate\n' >&3
wait_lines 1
printf 'advance 1.2\nstate\n' >&3
wait_lines 2
kill -s KILL "$pid"
set +e
wait "$pid" 2> /dev/null
code=$?
set -e
exec 3>&-
expect_eq "$code" 137 "killed"
early="$(sed -n 1p "$work/kill.out")"
late="$(sed -n 2p "$work/kill.out")"
# A minute after the kill, to the next whole second.
restart_at="$(python3 -c 'import datetime,math,sys; print((datetime.datetime(2026,1,1,11,0,0) + datetime.timedelta(seconds=math.ceil(float(sys.argv[1]) + 60))).isoformat())' "$(field "$late" 's["realTime"]')")"
restarted="$(at "$kill" "$restart_at" <<< $'frames 1\nstate' 2> "$work/restart.err")"

python3 - "$(sed -n 1p <<< "$after")" "$early" "$late" "$restarted" <<'PY' || fail "a kill"
import json, sys
start, early, late, restarted = [json.loads(l) for l in sys.argv[1:5]]
def court(s): return {x["index"]: x["level"] for x in s["slots"] if x["level"] is not None}
def upgrades(s): return {u["name"]: u["level"] for u in s["upgrades"]}
def track(s): return (s["rewardTrack"]["index"], s["rewardTrack"]["fill"])
assert early["money"] > start["money"] and early["rewardTrack"] != start["rewardTrack"], "the run made progress"
# Nothing is bought or moved in the last stretch: the court and the upgrades are as they were.
assert court(restarted) == court(late), (court(late), court(restarted))
assert upgrades(restarted) == upgrades(late)
# The balance, the dunks and the bar are at least where they were 1.2 s before the kill.
assert early["money"] <= restarted["money"] <= late["money"], (early["money"], restarted["money"], late["money"])
assert early["dunk"]["count"] <= restarted["dunk"]["count"] <= late["dunk"]["count"]
assert track(restarted) >= track(early), (track(early), track(restarted))
# The last-seen time was written within the last second and a bit: a minute away and at most
# two seconds more.
assert 60 <= restarted["offline"]["passedSecond"] <= 62, restarted["offline"]
print("saves: a kill loses at most about a second")
PY
if ls "$kill" | grep -q corrupt; then fail "a file was set aside: $(ls "$kill")"; fi
if grep -qi 'corrupt\|set aside\|cannot' "$work/restart.err"; then fail "$(cat "$work/restart.err")"; fi
echo "saves: ok"
