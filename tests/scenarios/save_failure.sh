# Saves that fail: a data directory that cannot be written at all is said once at the start and
# the game plays; a directory lost during play is said once per file however long the play goes
# on; and either way the quit says what is lost and exits with 3 instead of 0.
source "$(dirname "$0")/lib.bash"

# count PATTERN FILE: lines of FILE holding PATTERN.
count() { grep -c -- "$1" "$2" || true; }

# A plain file where a folder of the data directory should be: not even root can write there.
echo "not a folder" > "$work/file"
set +e
play "$work/file/data" > "$work/never.out" 2> "$work/never.err" <<< $'click TapToPlayButton\nsetpref int marker 1\nadvance 3\nstate\nquit'
code=$?
set -e
expect_eq "$code" 3 "exit status when nothing could be saved"
expect_eq "$(count 'cannot write the data directory' "$work/never.err")" 1 "said once at the start"
expect_eq "$(count 'cannot save' "$work/never.err")" 0 "not said again by each save"
expect_eq "$(count 'at quit' "$work/never.err")" 1 "one line says what is lost at quit"
expect_eq "$(count 'prefs.json.*save.json.*at quit' "$work/never.err")" 1 "both files named"
expect_eq "$(field "$(tail -n 1 "$work/never.out")" '"TapToPlayButton" in s["buttons"]')" False "the game played"

# The built-in player says the same with the same status (here a folder in the preference
# file's place keeps it from being written).
mkdir -p "$work/auto/prefs.json/inside"
set +e
"$courtline" --headless --autoplay greedy --play-minutes 1 --csv "$work/auto.csv" \
  --data-dir "$work/auto" > /dev/null 2> "$work/auto.err"
code=$?
set -e
expect_eq "$code" 3 "--autoplay exit status when nothing could be saved"
expect_eq "$(count 'at quit' "$work/auto.err")" 1 "--autoplay says what is lost at quit"

# A data folder removed during play, with nothing changed in the preferences since their last
# save: both files are written again, the quit is a saved one.
data="$work/removed"
fifo="$work/removed.fifo"
mkfifo "$fifo"
"$courtline" --headless --data-dir "$data" < "$fifo" > "$work/removed.out" 2> "$work/removed.err" &
pid=$!
exec 3> "$fifo"
printf 'setpref int marker 1\nadvance 2\nstate\n' >&3
for _ in $(seq 200); do [ -s "$work/removed.out" ] && [ -s "$data/prefs.json" ] && break; sleep 0.05; done
rm -rf "$data"
printf 'advance 2\nstate\nquit\n' >&3
exec 3>&-
set +e
wait "$pid"
code=$?
set -e
expect_eq "$code" 0 "exit status when the folder came back"
stored="$(python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["ints"]["marker"])' "$data/prefs.json")"
expect_eq "$stored" 1 "the preferences written again after the folder went"
[ -s "$data/save.json" ] || fail "the save file was not written again"

# A directory that goes away during play (here: a file takes its place).
data="$work/lost"
fifo="$work/lost.fifo"
mkfifo "$fifo"
"$courtline" --headless --data-dir "$data" < "$fifo" > "$work/lost.out" 2> "$work/lost.err" &
pid=$!
exec 3> "$fifo"
printf 'click TapToPlayButton\nadvance 1\nstate\n' >&3
# The saves of play are written beside the frames: wait for the state line and for the file.
for _ in $(seq 200); do [ -s "$work/lost.out" ] && [ -s "$data/prefs.json" ] && break; sleep 0.05; done
[ -s "$data/prefs.json" ] || fail "nothing saved before the directory went away"
mv "$data" "$data.gone"
echo "in the way" > "$data"
printf 'setpref int marker 1\nadvance 5\nstate\nquit\n' >&3
exec 3>&-
set +e
wait "$pid"
code=$?
set -e
expect_eq "$code" 3 "exit status when the last save failed"
expect_eq "$(count 'cannot save preference file' "$work/lost.err")" 1 "a failing preference file said once"
expect_eq "$(count 'cannot save save file' "$work/lost.err")" 1 "a failing save file said once"
expect_eq "$(count 'at quit' "$work/lost.err")" 1 "one line says what is lost at quit"
expect_eq "$(count 'prefs.json.*save.json.*at quit' "$work/lost.err")" 1 "both files named"
expect_eq "$(wc -l < "$work/lost.out" | tr -d ' ')" 2 "the game played on"
# What was saved before is whole.
python3 -c 'import json,sys; json.load(open(sys.argv[1]))' "$data.gone/prefs.json" ||
  fail "the saved file was damaged"
echo "save_failure: ok"
