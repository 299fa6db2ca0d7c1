#!/usr/bin/env bash
# check.sh itself: every kind of forbidden include fails a tree, and the allowed ones pass.
set -euo pipefail
check="$(dirname "$0")/check.sh"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# verdict FILE LINE: "fails" or "passes" for a tree holding FILE with LINE in it.
verdict() {
  rm -rf "$work/tree"
  mkdir -p "$work/tree/$(dirname "$1")"
  printf '%s\n' "$2" > "$work/tree/$1"
  if "$check" "$work/tree" 2>/dev/null; then echo passes; else echo fails; fi
}
expect() {
  local got
  got="$(verdict "$2" "$3")"
  [[ "$got" == "$1" ]] || { echo "FAIL: $2 with '$3' $got" >&2; exit 1; }
}

expect fails game/court/A.cpp '#include "engine/backend/Renderer.h"'
expect fails game/flow/A.h '#include <SDL.h>'
expect fails game/flow/A.h '#include <SDL2/SDL_mixer.h>'
expect fails game/A.cpp '  #  include <GL/gl.h>'
expect fails game/A.cpp '#include <GLES3/gl3.h>'
expect fails game/A.cpp '#include <epoxy/gl.h>'
expect fails game/A.cpp '#include <bullet/btBulletDynamicsCommon.h>'
expect fails game/A.cpp '#include <btBulletCollisionCommon.h>'
expect fails game/A.cpp '#include <emscripten/html5.h>'
expect fails engine/ui/A.cpp '#include "game/court/CourtControl.h"'
expect fails engine/core/A.cpp '#include "engine/tween/Tweens.h"'
expect passes engine/core/A.cpp '#include "engine/core/Scene.h"'
expect passes engine/tween/A.cpp '#include "engine/core/Scene.h"'
expect passes game/A.cpp '#include "engine/physics/Physics.h"'
expect fails game/economy/A.cpp '#include "game/court/GameControl.h"'
expect fails game/util/A.h '  #include "game/content/Content.h"'
expect fails game/court/A.cpp '#include "game/tutorial/TutorialControl.h"'
expect fails game/newfolder/A.cpp '#include "game/util/Singleton.h"'
expect passes game/court/A.cpp '#include "game/economy/DunkControl.h"'
expect passes game/content/A.cpp '#include "game/tutorial/TutorialControl.h"'
expect passes game/A.cpp '#include "game/content/Content.h"'
expect passes game/A.cpp '#include <glm/glm.hpp>'
expect passes game/A.cpp '// the renderer in engine/backend/ draws this'
expect passes app/A.cpp '#include "engine/backend/Window.h"'
echo "boundaries: ok"
