# Ten simulated minutes of a seeded random player (presses, drags between any slots, purchases,
# upgrades, focus changes, reloads, quits and restarts) with the court's bookkeeping checked at
# every step. `scripts/soak` plays ten simulated hours.
source "$(dirname "$0")/lib.bash"
python3 "$(dirname "$0")/player/soak.py" "$courtline" --minutes 10 --keep "$work/soak"
