#!/usr/bin/env bash
# The include rules of the layers, checked on every source file of a tree:
#   game/ knows the engine layer only: no SDL, OpenGL, Bullet or engine/backend/ header;
#   engine/ never includes game/ or app/;
#   engine/core/ includes nothing of the subsystems above it (engine/Engine.cpp puts them
#   together);
#   the folders of game/ stand in one order, each including only those below it, so no two
#   include each other (the order is in the README's layout).
# Usage: check.sh ROOT. Prints each offending line and exits 1 when there is one.
set -euo pipefail
root="$1"
status=0

# rule DESCRIPTION FOLDER PATTERN: no #include line under FOLDER may match PATTERN (grep -P).
rule() {
  [[ -d "$root/$2" ]] || return 0
  local found
  found="$(grep -rnP --include='*.h' --include='*.hpp' --include='*.cpp' \
    "^[[:space:]]*#[[:space:]]*include[[:space:]]*[<\"]($3)" "$root/$2" || true)"
  if [[ -n "$found" ]]; then
    echo "$1:" >&2
    sed "s|^$root/|  |" <<< "$found" >&2
    status=1
  fi
}

rule "game/ includes a backend, SDL, OpenGL or Bullet header" game \
  'engine/backend/|SDL2?/|SDL[_.]|GL/|GLES[0-9]*/|EGL/|epoxy/|bullet/|Bullet|bt[A-Z][A-Za-z]*\.h|emscripten'
rule "engine/ includes the game" engine 'game/|app/'
rule "engine/core/ includes a subsystem" engine/core 'engine/(?!core/)'

# The game's folders, lowest first. A new folder takes its place here.
game_order=(util statemachine flow economy court behaviours tutorial assets content report)
if [[ -d "$root/game" ]]; then
  shopt -s nullglob
  for dir in "$root"/game/*/; do
    name="$(basename "$dir")"
    if [[ ! " ${game_order[*]} " == *" $name "* ]]; then
      echo "game/$name/ has no place in the folder order of tests/boundaries/check.sh" >&2
      status=1
    fi
  done
fi
for ((i = 0; i < ${#game_order[@]} - 1; ++i)); do
  above="$(IFS='|'; echo "${game_order[*]:i+1}")"
  rule "game/${game_order[i]}/ includes a folder above it ($above)" "game/${game_order[i]}" \
    "game/($above)/"
done
exit "$status"
