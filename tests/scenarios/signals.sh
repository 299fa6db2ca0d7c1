# SIGTERM and SIGINT take the quit path: the driver, blocked reading its input, leaves normally
# (exit 0, not killed by the signal) with the stored values on disk.
source "$(dirname "$0")/lib.bash"
for signal in TERM INT; do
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
echo "signals: ok"
