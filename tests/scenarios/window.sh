# The game in a real window (a virtual display, software GL): it draws while it has the focus,
# draws nothing while the focus is elsewhere or the window is hidden, yet plays on and keeps its
# focus-loss behaviour (the stored files are written), and draws again as soon as it is back.
# Read from the window's --stats lines: each second, the frames run and the frames drawn.
source "$(dirname "$0")/lib.bash"
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"  # Mesa's GL, as in screenshot.sh
unset SDL_VIDEODRIVER
export SDL_AUDIODRIVER=dummy

exec 3<> "$work/display"
Xvfb -displayfd 3 -screen 0 1080x1920x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
game=""
trap '[ -n "$game" ] && kill "$game" 2>/dev/null; kill "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 200); do [ -s "$work/display" ] && break; sleep 0.05; done
export DISPLAY=":$(head -n1 "$work/display")"

"$courtline" --stats --data-dir "$work/data" 2> "$work/stats" &
game=$!

# wait_for PYTHON_CONDITION: waits (up to 90 s) for a stats line, after the ones seen so
# far, on which `frames` and `drawn` make the condition true; the line before it is skipped, as
# it may span the change that was just made.
seen=0
wait_for() {
  local until=$((SECONDS + 90))
  while ((SECONDS < until)); do
    kill -0 "$game" 2>/dev/null || fail "the game ended: $(tail -3 "$work/stats")"
    if python3 - "$work/stats" "$seen" "$1" <<'EOF'; then return; fi
import sys
lines = [l.split() for l in open(sys.argv[1]) if l.startswith("stats: ") and "drawn" in l]
for i, words in enumerate(lines[int(sys.argv[2]) + 1:], int(sys.argv[2]) + 1):
    frames, drawn = int(words[1]), int(words[3])
    if eval(sys.argv[3]):
        open(sys.argv[1] + ".seen", "w").write(str(i + 1))
        sys.exit(0)
sys.exit(1)
EOF
    sleep 0.2
  done
  fail "no second with $1: $(tail -3 "$work/stats")"
}
next() { wait_for "$1"; seen="$(cat "$work/stats.seen")"; }

next "drawn > 0"
grep -q "stats: first frame shown" "$work/stats" || fail "no first frame reported"
wid="$(xdotool search --sync --name '^Courtline$' | head -1)"
root="$(xdotool search --maxdepth 0 --name '')"
touch "$work/mark"

xdotool windowfocus "$root"
next "frames > 0 and drawn == 0"
next "frames > 0 and drawn == 0"  # and it stays so
[ -n "$(find "$work/data" -type f -newer "$work/mark")" ] || fail "focus loss stored nothing"

xdotool windowfocus "$wid"
next "drawn > 0"

xdotool windowunmap "$wid"
next "frames > 0 and drawn == 0"
xdotool windowmap "$wid"
xdotool windowfocus --sync "$wid"
next "drawn > 0"
echo "window: ok"
