# Two seconds of play: 120 frames, two seconds of game time, and the same lines every run.
source "$(dirname "$0")/lib.bash"
script=$'advance 2\nstate'
first="$(play "$work/a" <<< "$script")"
second="$(play "$work/b" <<< "$script")"
expect_eq "$(field "$first" 's["frame"]')" 120 "frame"
expect_eq "$(field "$first" 's["time"]')" 2.0 "time"
expect_eq "$first" "$second" "same script, same output"
echo "determinism: ok"
