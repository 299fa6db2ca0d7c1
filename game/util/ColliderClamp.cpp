/*
 * Moves first and corrects afterwards: the input step is applied freely, then the collider's
 * closest point replaces the resulting position.
 */
#include "game/util/ColliderClamp.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"

namespace game {

void ColliderClamp::update() {
  engine::Engine& e = engine();
  bestPoint = transform().position();
  const float step = speed * e.time().deltaTime();
  const engine::vec3 local(e.input().axis("Horizontal") * step, e.input().axis("Vertical") * step,
                           0.0f);
  transform().translate(transform().rotation() * local);
  const engine::Collider* volume = collider.get();
  if (!volume) return;  // nothing to keep it on: it just moves
  currentPoint = e.physics().closestPoint(*volume, transform().position());
  // When the distance is not finite, bestPoint still holds the position from before this frame's
  // step, so the step is undone.
  if (std::isfinite(glm::length(currentPoint - transform().position()))) bestPoint = currentPoint;
  transform().setPosition(bestPoint);
}

}  // namespace game
