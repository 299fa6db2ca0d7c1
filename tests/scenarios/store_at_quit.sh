# A court changed in the very frame before a quit or a loss of focus is stored as it stands: the
# slots store their figures with the values written then, not a frame late.
source "$(dirname "$0")/lib.bash"
probe="$(play "$work/probe" <<< $'frames 1\nstate')"
read -r key4 key24 <<< "$(field "$probe" '" ".join(s["slots"][i]["key"] for i in (4, 24))')"
court() { field "$1" '{x["index"]: x["level"] for x in s["slots"] if x["level"] is not None}'; }

for leave in quit "focus 0"; do
  data="$work/${leave// /}"
  play "$data" > /dev/null <<< "setpref int isTutorialPlayed 1
setpref int $key4 0
setpref int $key24 0"
  # Two level-0 figures merge on slot 4 in the drop's frame; the app goes right after it.
  merged="$(play "$data" <<< "advance 1
drag 24 4 0.9
state
$leave")"
  expect_eq "$(court "$merged")" "{4: 1}" "$leave: merged on screen"
  expect_eq "$(court "$(play "$data" <<< $'frames 1\nstate')")" "{4: 1}" "$leave: the next start"
done
echo "store_at_quit: ok"
