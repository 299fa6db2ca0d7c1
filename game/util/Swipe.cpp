/*
 * Runs press, drag and release in that order, so a drag is measured from a fresh starting point.
 */
#include "game/util/Swipe.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"

namespace game {

void Swipe::update() {
  const engine::Input& in = engine().input();
  if (in.pointerPressed()) firstMousePosition = in.pointerPosition();
  if (in.pointerHeld()) FingerDrag();
  // Comes after the drag check, so a release clears stopTouch even if that check set it this
  // frame.
  if (in.pointerReleased()) FingerUp();
}

void Swipe::FingerDrag() {
  currentMousePosition = engine().input().pointerPosition();
  if (stopTouch) return;
  const engine::vec2 moved = currentMousePosition - firstMousePosition;
  // Vertical first, then horizontal.
  if (std::fabs(moved.y) > swipeRange || std::fabs(moved.x) > swipeRange) stopTouch = true;
}

}  // namespace game
