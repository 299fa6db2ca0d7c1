/*
 * Turns pointer travel into movement on x, using the previous frame's pointer position as the
 * reference.
 */
#include "game/util/Swerve.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"

namespace game {

void Swerve::FingerDown() { firstMousePosition = engine().input().pointerPosition(); }

void Swerve::update() {
  const engine::Input& in = engine().input();
  if (in.pointerPressed()) FingerDown();
  if (!in.pointerHeld()) return;
  lastMousePosition = in.pointerPosition();
  deltaMousePosition = lastMousePosition - firstMousePosition;
  movementVector = deltaMousePosition * sensitivity;
  engine::vec3 position = transform().position();
  // With sensitivity 0.01, a travel of 100 adds 1: from x = 2 that makes 3, cut to 2.5.
  position.x = std::clamp(position.x + movementVector.x, -clampValue, clampValue);
  transform().setPosition(position);
  firstMousePosition = lastMousePosition;
}

}  // namespace game
