# The same script and seed give the same lines on every run, and another seed other random
# draws. Today's screens draw nothing from the game's random source (the confetti has a source
# of its own, seeded from --seed too, and only a finished level plays it, which no screen reaches
# yet), so the script draws through the driver; when play draws, its state lines will show it.
source "$(dirname "$0")/lib.bash"
script=$'random 4\nclick TapToPlayButton\nkey L\nadvance 2\nclick BuyButton\nrandom 3\nstate'
# The tutorial (tutorial.sh's) would hide the buy button until its first step is done.
run() {
  play "$work/$1" <<< 'setpref int isTutorialPlayed 1' > /dev/null
  play "$work/$1" --seed "$2" <<< "$script"
}
first="$(run a 7)"
second="$(run b 7)"
other="$(run c 8)"
expect_eq "$first" "$second" "same script, same seed, same output"
expect_eq "$(wc -l <<< "$first" | tr -d ' ')" 3 "three lines"
state="$(sed -n 3p <<< "$first")"
expect_eq "$(field "$state" 's["frame"]')" 126 "frame"
expect_eq "$(field "$state" 's["time"]')" 2.1 "time"

draws() { field "$(sed -n "$2p" <<< "$1")" 's["random"]'; }
for line in 1 2; do
  [ "$(draws "$first" $line)" != "$(draws "$other" $line)" ] || fail "seeds 7 and 8 drew the same ($line)"
done
expect_eq "$(field "$(sed -n 1p <<< "$first")" 'len(set(s["random"])) == 4 and all(0 <= x <= 1 for x in s["random"])')" True "four draws in [0, 1]"
# The draws continue the sequence: the second line is not the first one again.
[ "$(draws "$first" 2)" != "$(field "$(sed -n 1p <<< "$first")" 's["random"][:3]')" ] || fail "the source restarted"
expect_eq "$(sed -n 3p <<< "$other")" "$state" "the seed changes nothing that does not draw"
echo "determinism: ok"
