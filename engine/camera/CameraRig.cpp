/*
 * Registers a rig with the engine's Cameras when it wakes, stamps it with a rising number on each
 * enable, and works out how wide its lens must be to show its fit points. fieldOfViewFor returns
 * the last answer while its inputs and the points are unchanged, and otherwise runs fit and stores
 * what the answer came from. fit takes the points from the member and everything else from the
 * inputs it is given.
 */
#include "engine/camera/CameraRig.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/camera/Cameras.h"
#include "engine/core/Engine.h"

namespace engine {

void CameraRig::awake() { engine().cameras().add(*this); }

void CameraRig::onEnable() { activation_ = engine().cameras().nextActivation(); }

float CameraRig::fieldOfViewFor(int width, int height) const {
  if (fitPoints.empty() || width <= 0 || height <= 0) return fieldOfView;
  const FitInputs in{
      width, height, fieldOfView, fitInsets, transform().position(), transform().rotation()};
  static_assert(sizeof(FitInputs) == 2 * sizeof(int) + 12 * sizeof(float), "no padding");
  const auto same = [](const void* a, const void* b, size_t bytes) {
    return std::memcmp(a, b, bytes) == 0;
  };
  // The sizes are compared before the bytes, so the comparison stays inside both arrays.
  if (fitKnown_ && same(&in, &fitInputs_, sizeof in) && fitPoints.size() == fitPointsUsed_.size() &&
      same(fitPoints.data(), fitPointsUsed_.data(), fitPoints.size() * sizeof(vec3)))
    return fitted_;
  fitted_ = fit(in);
  fitInputs_ = in;
  fitPointsUsed_ = fitPoints;
  fitKnown_ = true;
  return fitted_;
}

float CameraRig::fit(const FitInputs& in) const {
  const float w = float(in.width), h = float(in.height);
  const float aspect = w / h;
  const float scale = std::min(w / 1080.0f, h / 1920.0f);
  // The allowed box in normalised device coordinates.
  const Insets& insets = in.insets;
  // On a 1080x1920 screen the scale is 1, and a top inset of 192 gives yHigh = 1 - 384 / 1920 =
  // 0.8.
  const float xLow = -1 + 2 * insets.left * scale / w, xHigh = 1 - 2 * insets.right * scale / w;
  const float yLow = -1 + 2 * insets.bottom * scale / h, yHigh = 1 - 2 * insets.top * scale / h;
  if (xLow >= xHigh || yLow >= yHigh) return in.fieldOfView;
  // A point at view (x, y, z) lands at x / (z t aspect), y / (z t) for t = tan(fov / 2): each
  // bound gives the least t that keeps it inside.
  const quat toView = glm::inverse(in.rotation);
  // Starting from the rig's own lens means the points can widen the view but not narrow it.
  float t = std::tan(glm::radians(in.fieldOfView) * 0.5f);
  for (const vec3& p : fitPoints) {
    const vec3 v = toView * (p - in.position);
    if (v.z <= 1e-4f) continue;
    const float x = v.x / (v.z * aspect), y = v.y / v.z;
    // A bound counts only on the point's own side of the centre, where a larger t pulls the point
    // inwards. With y = 0.6 and yHigh = 0.8, t must reach 0.75, a lens of about 74 degrees.
    if (x > 0 && xHigh > 0) t = std::max(t, x / xHigh);
    if (x < 0 && xLow < 0) t = std::max(t, x / xLow);
    if (y > 0 && yHigh > 0) t = std::max(t, y / yHigh);
    if (y < 0 && yLow < 0) t = std::max(t, y / yLow);
  }
  return std::min(glm::degrees(2 * std::atan(t)), 170.0f);
}

}  // namespace engine
