/*
 * Each update handles a press, then a release, then the move, so dragging_ is settled before it is
 * used. The grab and the drag both turn the pointer into a world point through pointerAtDepth, so
 * the object does not jump when it is grabbed.
 */
#include "game/util/DragObject.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace game {

engine::Camera* DragObject::Camera() {
  if (!camera) camera = engine::Camera::main(scene());
  return camera.get();
}

// Dereferences the camera unchecked, so callers test Camera() first.
engine::vec3 DragObject::pointerAtDepth(engine::vec2 pointer) {
  engine::Camera& cam = *Camera();
  const engine::Ray ray = cam.screenPointToRay(pointer);
  const engine::vec3 forward = cam.transform().forward();
  // Along the ray to the plane `zCoord` in front of the camera.
  const float startDepth = glm::dot(ray.origin - cam.transform().position(), forward);
  const float along = glm::dot(ray.direction, forward);
  // A slanted ray has to travel further: with zCoord 10, startDepth 0 and along 0.5 the distance
  // is 20. A ray nearly parallel to the plane would divide by almost zero, so 0 is used.
  return ray.point(std::fabs(along) > 1e-6f ? (zCoord - startDepth) / along : 0.0f);
}

void DragObject::update() {
  const engine::Input& in = engine().input();
  if (in.pointerPressed() && !in.pointerClaimed() && Camera()) {
    auto* own = getComponent<engine::Collider>();
    auto hit = engine().physics().raycast(Camera()->screenPointToRay(in.pointerPosition()));
    dragging_ = own && hit && hit->collider == own;
    if (dragging_) {
      // Must be set before the next line, where pointerAtDepth reads it.
      zCoord = Camera()->worldToScreenPoint(transform().position()).z;
      offset = transform().position() - pointerAtDepth(in.pointerPosition());
    }
  }
  if (!in.pointerHeld()) dragging_ = false;
  if (dragging_ && Camera()) transform().setPosition(pointerAtDepth(in.pointerPosition()) + offset);
}

}  // namespace game
