# SIGTERM, SIGINT and SIGHUP (the terminal closed) take the quit path: the driver, blocked reading
# its input, leaves normally (exit 0, not killed by the signal) with the stored values on disk.
source "$(dirname "$0")/lib.bash"
for signal in TERM INT HUP; do
  data="$work/$signal"
  fifo="$work/$signal.fifo"
  mkfifo "$fifo"
  "$courtline" --headless --data-dir "$data" < "$fifo" > "$work/$signal.out" 2>/dev/null &
  pid=$!
  exec 3> "$fifo"
  printf 'key L\nstate\n' >&3
  for _ in $(seq 100); do [ -s "$work/$signal.out" ] && break; sleep 0.05; done
  kill -s "$signal" "$pid"
  set +e
  wait "$pid"
  code=$?
  set -e
  exec 3>&-
  expect_eq "$code" 0 "$signal: exit code"
  money="$(field "$(cat "$work/$signal.out")" 's["money"]')"
  stored="$(python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["floats"]["Money"])' "$data/prefs.json")"
  expect_eq "$stored" "$money" "$signal: balance stored on the way out"
done

# A closed output (the reader went away) ends the driver by the quit path: not killed by SIGPIPE,
# not playing the rest of its script to nobody, and the values set before are stored.
script="$work/long.script"
{ echo "setpref int marker 1"; echo state; for _ in $(seq 3000); do echo state; echo "advance 60"; done; } > "$script"
set +e
timeout 120 "$courtline" --headless --data-dir "$work/pipe" --script "$script" 2>/dev/null | head -n 1 > /dev/null
code="${PIPESTATUS[0]}"
set -e
expect_eq "$code" 0 "closed output: exit code"
stored="$(python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["ints"]["marker"])' "$work/pipe/prefs.json")"
expect_eq "$stored" 1 "closed output: values stored on the way out"

# --screenshot stops at a signal too, without waiting for its frames (here far too many to wait
# for) and without writing a picture.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"  # Mesa's GL, as in screenshot.sh
SDL_VIDEODRIVER=offscreen "$courtline" --data-dir "$work/shot" --screenshot "$work/shot.png" \
  --frames 2000000000 2>/dev/null &
pid=$!
# The signal must come once the handler is in place (SigCgt holds SIGTERM, bit 15).
caught() { python3 -c 'import sys; print(int(sys.argv[1], 16) >> 14 & 1)' "$(awk '/^SigCgt/ {print $2}' "/proc/$pid/status")"; }
for _ in $(seq 200); do [ "$(caught)" == 1 ] && break; sleep 0.05; done
kill -s TERM "$pid"
for _ in $(seq 600); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$pid" 2>/dev/null; then
  kill -s KILL "$pid"
  fail "--screenshot went on after SIGTERM"
fi
set +e
wait "$pid"
code=$?
set -e
expect_eq "$code" 1 "--screenshot stopped by a signal"
[ ! -e "$work/shot.png" ] || fail "a stopped --screenshot wrote a picture"
echo "signals: ok"
