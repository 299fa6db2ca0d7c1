#include "engine/camera/CameraRig.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/Cameras.h"
#include "engine/core/Engine.h"

namespace engine {

void CameraRig::awake() { engine().cameras().add(*this); }

void CameraRig::onEnable() { activation_ = engine().cameras().nextActivation(); }

float CameraRig::fieldOfViewFor(int width, int height) const {
  if (fitPoints.empty() || width <= 0 || height <= 0) return fieldOfView;
  const float w = float(width), h = float(height);
  const float aspect = w / h;
  const float scale = std::min(w / 1080.0f, h / 1920.0f);
  // The allowed box in normalised device coordinates.
  const float xLow = -1 + 2 * fitInsets.left * scale / w, xHigh = 1 - 2 * fitInsets.right * scale / w;
  const float yLow = -1 + 2 * fitInsets.bottom * scale / h, yHigh = 1 - 2 * fitInsets.top * scale / h;
  if (xLow >= xHigh || yLow >= yHigh) return fieldOfView;
  // A point at view (x, y, z) lands at x / (z t aspect), y / (z t) for t = tan(fov / 2): each
  // bound gives the least t that keeps it inside.
  const quat toView = glm::inverse(transform().rotation());
  float t = std::tan(glm::radians(fieldOfView) * 0.5f);
  for (const vec3& p : fitPoints) {
    const vec3 v = toView * (p - transform().position());
    if (v.z <= 1e-4f) continue;
    const float x = v.x / (v.z * aspect), y = v.y / v.z;
    if (x > 0 && xHigh > 0) t = std::max(t, x / xHigh);
    if (x < 0 && xLow < 0) t = std::max(t, x / xLow);
    if (y > 0 && yHigh > 0) t = std::max(t, y / yHigh);
    if (y < 0 && yLow < 0) t = std::max(t, y / yLow);
  }
  return std::min(glm::degrees(2 * std::atan(t)), 170.0f);
}

}  // namespace engine
