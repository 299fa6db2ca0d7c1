/*
 * Takes the angle difference once at start and applies it on each update; a target assigned later
 * turns the object with offset as it stands, zero by default.
 */
#include "game/util/BasicRotateToTarget.h"

namespace game {

void BasicRotateToTarget::start() {
  if (engine::Object* t = target.get())
    offset = transform().eulerAngles() - t->transform().eulerAngles();
}

void BasicRotateToTarget::update() {
  engine::Object* t = target.get();
  if (!t) return;
  const engine::vec3 axes(x ? 1.0f : 0.0f, y ? 1.0f : 0.0f, z ? 1.0f : 0.0f);
  transform().setEulerAngles(t->transform().eulerAngles() * axes + offset);
}

}  // namespace game
