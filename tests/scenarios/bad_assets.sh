# A broken data asset stops the game with one error line naming the file and the JSON path.
source "$(dirname "$0")/lib.bash"
assets="$(cd "$(dirname "$0")/../../assets" && pwd)"

# broken NAME PYTHON: a copy of the shipped assets with GameValues.json changed by PYTHON (on `v`).
broken() {
  local dir="$work/$1"
  cp -r "$assets" "$dir"
  python3 - "$dir/GameValues.json" "$2" <<'PY'
import json, sys
path, change = sys.argv[1], sys.argv[2]
if change == "invalid":
    open(path, "w").write("{ not json")
else:
    v = json.load(open(path))
    exec(change)
    json.dump(v, open(path, "w"))
PY
  echo "$dir"
}

check() {
  local name="$1" change="$2" expect="$3"
  local dir out code
  dir="$(broken "$name" "$change")"
  set +e
  out="$("$courtline" --headless --data-dir "$work/data-$name" --assets "$dir" <<< 'state' 2>/dev/null)"
  code=$?
  set -e
  expect_eq "$code" 2 "$name: exit code"
  expect_eq "$(wc -l <<< "$out" | tr -d ' ')" 1 "$name: one line"
  local message
  message="$(field "$out" 's["error"]')"
  [[ "$message" == *GameValues.json* ]] || fail "$name: error does not name the file: $message"
  [[ "$message" == *"$expect"* ]] || fail "$name: error does not say '$expect': $message"
}

check invalid "invalid" "GameValues.json"
check missing "del v['areas']" "/areas"
check short "v['areas'] = v['areas'][:3]" "/areas"

# starts DIR EXPECT: the game on asset folder DIR, even under --strict, stops at once with code 2
# and one line saying EXPECT.
starts() {
  local out code
  set +e
  out="$("$courtline" --headless --strict --data-dir "$work/data-$(basename "$1")" --assets "$1" <<< 'state' 2>/dev/null)"
  code=$?
  set -e
  expect_eq "$code" 2 "$1: exit code"
  expect_eq "$(wc -l <<< "$out" | tr -d ' ')" 1 "$1: one line"
  local message
  message="$(field "$out" 's["error"]')"
  [[ "$message" == *"$2"* ]] || fail "$1: error does not say '$2': $message"
}
# An asset the scene needs, renamed away.
cp -r "$assets" "$work/renamed"
mv "$work/renamed/upgrades/SpeedInc.json" "$work/renamed/upgrades/SpeedInc.json.old"
starts "$work/renamed" '"SpeedInc"'
# A broken animation controller, though no scene plays it yet.
cp -r "$assets" "$work/animation"
python3 - "$work/animation/animation/ball.json" <<'PY'
import json, sys
v = json.load(open(sys.argv[1]))
v["clips"][0]["length"] = "long"
json.dump(v, open(sys.argv[1], "w"))
PY
starts "$work/animation" "ball.json: /clips/0/length"
echo "bad_assets: ok"
