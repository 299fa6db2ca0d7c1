# Fifty SIGKILLs at random moments of a full court in play; every next start must read its
# files, show what was stored no more than about a second of play before the kill, and play on.
# `scripts/crashtest N` runs any number on the Release build.
source "$(dirname "$0")/lib.bash"
python3 "$(dirname "$0")/player/crashtest.py" "$courtline" 50 --keep "$work/kills"
