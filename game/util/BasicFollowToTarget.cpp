/*
 * Measures the offset once in a routine, then moves the object from whichever update hook
 * updateMethod selects.
 */
#include "game/util/BasicFollowToTarget.h"

#include <algorithm>

namespace game {

engine::Routine BasicFollowToTarget::measure() {
  co_await engine::NextPhysicsStep{};
  if (autoTarget && !target) transform().setLocalPosition(engine::vec3{0.0f});
  if (engine::Object* t = target.get()) {
    offset = transform().position() - t->transform().position();
    measured_ = true;
  }
}

void BasicFollowToTarget::fixedUpdate() {
  if (updateMethod == PhysicsStep) follow(followOffset);
}

void BasicFollowToTarget::lateUpdate() {
  if (updateMethod == AfterUpdates) follow(engine::vec3{0.0f});
}

void BasicFollowToTarget::follow(engine::vec3 extra) {
  engine::Object* t = target.get();
  if (!measured_ || !t) return;
  const engine::vec3 axes(x ? 1.0f : 0.0f, y ? 1.0f : 0.0f, z ? 1.0f : 0.0f);
  const engine::vec3 goal = t->transform().position() * axes + offset + extra;
  const engine::vec3 position = transform().position();
  // Closes a share of the remaining gap per call, without regard to frame time: with lerpValue
  // 0.25 and a goal 8 away, the object covers 2, then 1.5 of the 6 left.
  transform().setPosition(position + std::clamp(lerpValue, 0.0f, 1.0f) * (goal - position));
}

}  // namespace game
