# A court of three linked figures from a start slot, prepared as a stored layout after the
# tutorial, earns on its own for two minutes: pass income at every catch, basket income per bill,
# never more than one ball carried along the line, and the same lines on every run.
source "$(dirname "$0")/lib.bash"

# The keys of the middle start slot and the two slots straight ahead of it.
keys="$(play "$work/probe" <<< $'advance 0.1\nstate' |
  python3 -c 'import json,sys; s=json.loads(sys.stdin.readline()); print(" ".join(s["slots"][i]["key"] for i in (2, 7, 12)))')"
read -r first second third <<< "$keys"

script="setpref int isTutorialPlayed 1
setpref int $first 0
setpref int $second 0
setpref int $third 1
setpref float Money 25
reload
advance 1
state"
for _ in $(seq 1 24); do script+=$'\nadvance 5\nstate'; done

out="$(play "$work/a" <<< "$script")"
# The first half minute again, from a fresh data folder: the same lines.
head_script="$(head -n 14 <<< "$script")"
again="$(play "$work/b" <<< "$head_script")"
expect_eq "$again" "$(head -n "$(wc -l <<< "$again")" <<< "$out")" "same script, same lines"

printf '%s\n' "$out" > "$work/lines.jsonl"
python3 - "$work/lines.jsonl" <<'PY' || fail "lines"
import json, sys
lines = [json.loads(l) for l in open(sys.argv[1])]
start, end = lines[0], lines[-1]
line = [s for s in start["slots"] if s["level"] is not None]
assert [s["index"] for s in line] == [2, 7, 12], line
assert start["slots"][2]["first"] and start["slots"][2]["after"] == 7, start["slots"][2]
assert start["slots"][7]["after"] == 12 and start["slots"][12]["lineActive"], start["slots"][7]
for s in lines:
    carrying = [x["index"] for x in s["slots"] if x["haveABall"]]
    # During a pass both ends of it count the ball; never two balls on the line.
    assert len(carrying) <= 2, (s["time"], carrying)
    if len(carrying) == 2:
        a, b = carrying
        assert s["slots"][a]["after"] == b or s["slots"][b]["after"] == a, (s["time"], carrying)
assert end["money"] > start["money"] + 40, (start["money"], end["money"])
assert end["sounds"].get("Basket", 0) >= 3, end["sounds"]
assert end["haptics"].get("0", 0) >= 10, end["haptics"]  # a selection pulse per pass
assert end["dunk"]["cash"] > 0 or end["dunk"]["count"] > 0, end["dunk"]
print("lines: earned", round(end["money"] - start["money"], 1), "in", end["time"] - start["time"], "s")
PY
echo "lines: ok"
