# Shared by the scenario tests: each one plays the game through the headless driver and checks
# the JSON lines it prints. Sourced, with the courtline executable as $1.
set -euo pipefail
courtline="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# play DATA_DIR <<< "script": runs the driver on a script, prints its output lines.
play() {
  local data="$1"
  shift
  "$courtline" --headless --strict --data-dir "$data" "$@"
}

# field JSON_LINE EXPR: evaluates a jq-like python expression on the parsed line `s`.
field() {
  python3 -c 'import json,sys; s=json.loads(sys.argv[1]); print(eval(sys.argv[2]))' "$1" "$2"
}

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

expect_eq() {
  [ "$1" == "$2" ] || fail "$3: expected '$2', got '$1'"
}
