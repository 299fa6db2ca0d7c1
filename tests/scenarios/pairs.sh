# Two games on one data folder: the second says so in one line, exits with 4 and touches nothing;
# then twenty pairs started at once and killed at random moments leave no torn or empty file.
# `scripts/crashtest 0 --pairs N` runs any number on the Release build.
source "$(dirname "$0")/lib.bash"
data="$work/data"
fifo="$work/first.fifo"
mkfifo "$fifo"
"$courtline" --headless --data-dir "$data" < "$fifo" > "$work/first.out" 2>/dev/null &
pid=$!
exec 3> "$fifo"
printf 'setpref int marker 1\nstate\n' >&3
for _ in $(seq 200); do [ -s "$work/first.out" ] && break; sleep 0.05; done
before="$(cat "$data/prefs.json" 2>/dev/null || true)"
set +e
"$courtline" --headless --data-dir "$data" > "$work/second.out" 2> "$work/second.err" <<< $'setpref int marker 2\nstate\nquit'
code=$?
set -e
expect_eq "$code" 4 "a second game's exit status"
expect_eq "$(wc -l < "$work/second.err" | tr -d ' ')" 1 "a second game says so in one line"
grep -q "in use by another courtline" "$work/second.err" || fail "the line says why: $(cat "$work/second.err")"
[ ! -s "$work/second.out" ] || fail "a second game played: $(cat "$work/second.out")"
expect_eq "$(cat "$data/prefs.json" 2>/dev/null || true)" "$before" "a second game touched the files"
printf 'quit\n' >&3
exec 3>&-
wait "$pid"
stored="$(python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["ints"]["marker"])' "$data/prefs.json")"
expect_eq "$stored" 1 "the first game's values"

python3 "$(dirname "$0")/player/crashtest.py" "$courtline" 0 --pairs 20 --keep "$work/pairs"
echo "pairs: ok"
