# Runs one fuzz target from its seeds: run.sh NAME BINARY [libFuzzer options...].
# New inputs go to a scratch corpus (or to $FUZZ_CORPUS when set, so that long runs build on
# each other); the seeds are only read. Seeds: the shipped asset files (each behind a line that
# names it), and the files under fuzz/seeds/NAME. Exits non-zero on a crash, a leak, a hang of
# more than 10 s or an uncaught exception; a failing input is written to the current folder.
set -euo pipefail
name="$1"
binary="$2"
shift 2
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

seeds="$work/seeds"
mkdir -p "$seeds"
if [ "$name" == assets ]; then
  (cd "$root/assets" && find . -name '*.json' | sort) | while read -r file; do
    file="${file#./}"
    { printf '%s\n' "$file"; cat "$root/assets/$file"; } > "$seeds/${file//\//_}"
  done
fi
[ ! -d "$root/fuzz/seeds/$name" ] || cp "$root/fuzz/seeds/$name"/* "$seeds/"
case "$name" in
  prefs) cp "$root/tests/game/data/v1/prefs.json" "$seeds/shipped-v1" ;;
  save) cp "$root/tests/game/data/v1/save.json" "$seeds/shipped-v1" ;;
esac

corpus="${FUZZ_CORPUS:-$work/corpus}"
mkdir -p "$corpus"
# The targets' own output (the game's log lines) is closed; libFuzzer's and the sanitizers'
# reports still come through.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_stack_use_after_return=0"
# An input that fails is kept as ./fuzz-NAME-crash-... (or -leak-, -timeout-) for replaying:
# `BINARY FILE`.
"$binary" -timeout=10 -close_fd_mask=3 -print_final_stats=1 -artifact_prefix="$PWD/fuzz-$name-" \
  "$@" "$corpus" "$seeds"
