# A long, busy session: a fixed pseudo-random mix of taps, the money key, purchases, settings,
# focus changes and reloads. It must run clean under the sanitizers, print no error line, never
# let the balance go negative, and give the same lines on a second run.
source "$(dirname "$0")/lib.bash"
python3 - > "$work/script" <<'PY'
import random
random.seed(7)
print("click TapToPlayButton")
for _ in range(300):
    r = random.random()
    if r < 0.25: print("key L")
    elif r < 0.50: print("tap %d %d" % (random.randint(0, 1079), random.randint(0, 1919)))
    elif r < 0.55: print("focus 0\nfocus 1")
    elif r < 0.57: print("reload\nclick TapToPlayButton")
    elif r < 0.75: print("state")
    else: print("advance %.2f" % random.uniform(0.05, 1.0))
print("state")
PY
# The mix taps the screen rather than naming buttons: a named click on a button hidden at that
# moment is refused with an error line (screens.sh covers named clicks).
"$courtline" --headless --data-dir "$work/a" --script "$work/script" > "$work/a.out"
"$courtline" --headless --data-dir "$work/b" --script "$work/script" > "$work/b.out" 2>/dev/null
if grep -q '"error"' "$work/a.out"; then fail "error line: $(grep -m1 '"error"' "$work/a.out")"; fi
python3 - "$work/a.out" <<'PY' || fail "the balance went negative"
import json, sys
sys.exit(any(json.loads(l)["money"] < 0 for l in open(sys.argv[1])))
PY
cmp -s "$work/a.out" "$work/b.out" || fail "two runs of the same script differ"
echo "soak: ok ($(wc -l < "$work/a.out") state lines)"
