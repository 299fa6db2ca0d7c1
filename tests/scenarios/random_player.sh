# Ten simulated minutes of seeded random players (presses, drags between any slots, purchases,
# upgrades, focus changes, reloads, quits and restarts) with the court's bookkeeping checked at
# every step: four players of two and a half minutes side by side, each on a court of its own,
# since a sanitizer build plays about as fast as real time, and beside them one who only drags
# figures about a stored court of eighteen for a minute and a half (the way lines used to stall).
# `scripts/soak` plays ten hours.
source "$(dirname "$0")/lib.bash"
players=()
for seed in 1 2 3 4; do
  python3 "$(dirname "$0")/player/soak.py" "$courtline" --minutes 2.5 --seed "$seed" \
    --keep "$work/soak$seed" &
  players+=($!)
done
python3 "$(dirname "$0")/player/soak.py" "$courtline" --minutes 1.5 --seed 5 --court 18 --drags \
  --keep "$work/drags" &
players+=($!)
failed=0
for player in "${players[@]}"; do wait "$player" || failed=1; done
(( failed == 0 )) || fail "a random player found a fault (its lines above)"
