#include "engine/ui/Canvas.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Transform.h"

namespace engine {

glm::mat4 Canvas::drawnMatrix(vec3 eye) const {
  const Transform& t = transform();
  const vec3 toEye = eye - t.position();
  if (!facesCamera || glm::dot(toEye, toEye) <= 1e-12f) return t.localToWorld();
  // The same steps as Transform::lookAt and localToWorld, so the picture is the one a canvas
  // turned every frame would give.
  const Transform* parent = t.parent();
  const quat facing = lookRotation(toEye, kUp);
  const quat local = glm::normalize(parent ? glm::inverse(parent->rotation()) * facing : facing);
  glm::mat4 m = glm::translate(glm::mat4(1.0f), t.localPosition());
  m *= glm::mat4_cast(local);
  m = glm::scale(m, t.localScale());
  return parent ? parent->localToWorld() * m : m;
}

glm::mat4 Canvas::placedToDrawn(vec3 eye) const {
  if (!facesCamera) return glm::mat4(1.0f);
  return drawnMatrix(eye) * transform().worldToLocal();
}

}  // namespace engine
