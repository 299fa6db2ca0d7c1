/*
 * Turns a camera object's pose and lens into view and projection matrices, and uses them to map
 * world points to pixels and pixels to rays. Both conversions and the two matrix getters share one
 * cached set, which matrices() rebuilds when the pose, the lens or the screen's aspect differs
 * from the last call. Choosing the scene's main camera is a separate search that touches none of
 * this.
 */
#include "engine/camera/Camera.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace engine {

float Camera::aspect() const {
  const Screen& s = engine().screen();
  return s.height > 0 ? float(s.width) / float(s.height) : 1.0f;
}

const Camera::Matrices& Camera::matrices() const {
  const Lens now{
      transform().position(), transform().rotation(), fieldOfView, aspect(), nearClip, farClip};
  // Padding bytes would hold arbitrary values, so two equal lenses could compare as different and
  // defeat the cache.
  static_assert(sizeof(Lens) == 11 * sizeof(float), "compared as bytes: no padding");
  if (known_ && std::memcmp(&now, &lens_, sizeof(Lens)) == 0) return matrices_;
  lens_ = now;
  known_ = true;
  // Scale is ignored: a scaled camera object must not distort the picture.
  const glm::mat4 world =
      glm::translate(glm::mat4(1.0f), now.position) * glm::mat4_cast(now.rotation);
  // Mirroring z after undoing the pose turns a point 5 units ahead into z = -5, the side
  // glm::perspective looks along.
  matrices_.view = glm::scale(glm::mat4(1.0f), vec3(1, 1, -1)) * glm::inverse(world);
  matrices_.projection =
      glm::perspective(glm::radians(now.fieldOfView), now.aspect, now.nearClip, now.farClip);
  matrices_.viewProjection = matrices_.projection * matrices_.view;
  matrices_.forward = now.rotation * kForward;
  return matrices_;
}

glm::mat4 Camera::viewMatrix() const { return matrices().view; }

glm::mat4 Camera::projectionMatrix() const { return matrices().projection; }

vec3 Camera::worldToScreenPoint(vec3 world) const {
  const Screen& s = engine().screen();
  const Matrices& m = matrices();
  vec4 clip = m.viewProjection * vec4(world, 1);
  // lens_ holds the current pose only because matrices() ran first; keep that order.
  float depth = glm::dot(world - lens_.position, m.forward);
  // A point level with the camera has w near zero and no place on the screen, so the centre stands
  // in for the division.
  if (std::abs(clip.w) < 1e-12f) return {s.width * 0.5f, s.height * 0.5f, depth};
  vec2 ndc = vec2(clip) / clip.w;
  return {(ndc.x + 1) * 0.5f * float(s.width), (ndc.y + 1) * 0.5f * float(s.height), depth};
}

Ray Camera::screenPointToRay(vec2 pixels) const {
  const Screen& s = engine().screen();
  // Pixels map to -1..1: x = 810 on a 1080 wide screen gives 0.5. The max keeps a zero-sized
  // screen from dividing by zero.
  vec2 ndc{pixels.x / float(std::max(1, s.width)) * 2 - 1,
           pixels.y / float(std::max(1, s.height)) * 2 - 1};
  glm::mat4 inv = glm::inverse(matrices().viewProjection);
  vec4 nearPoint = inv * vec4(ndc, -1, 1);
  vec4 farPoint = inv * vec4(ndc, 1, 1);
  vec3 a = vec3(nearPoint) / nearPoint.w;
  vec3 b = vec3(farPoint) / farPoint.w;
  return {a, glm::normalize(b - a)};
}

Camera* Camera::main(Scene& scene) {
  // The usual scene has one camera, tagged: found without building a list every frame.
  Camera* first = scene.findFirst<Camera>();
  // A scene without cameras also leaves here, with null.
  if (!first || (first->enabled() && first->object().tag == "MainCamera")) return first;
  Camera* fallback = nullptr;
  for (Camera* c : scene.findAll<Camera>()) {
    if (!c->enabled()) continue;
    if (c->object().tag == "MainCamera") return c;
    if (!fallback) fallback = c;
  }
  return fallback;
}

}  // namespace engine
