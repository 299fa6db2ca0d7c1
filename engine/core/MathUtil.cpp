/*
 * Converts between Euler degrees and quaternions, and measures or steps angles, rotations and
 * positions. The functions share no state; rotateTowards takes its step from angleBetween, while
 * toEuler and deltaAngle rely on wrap360. Stepping returns the target itself once it is within
 * reach, so no step overshoots it.
 */
#include "engine/core/MathUtil.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {
float wrap360(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  if (d < 0) d += 360.0f;
  // A tiny negative angle such as -1e-9 rounds to exactly 360 after the addition, so it becomes 0
  // here.
  return d >= 360.0f ? 0.0f : d;
}
}  // namespace

quat fromEuler(vec3 degrees) {
  vec3 r = glm::radians(degrees);
  quat qx = glm::angleAxis(r.x, kRight);
  quat qy = glm::angleAxis(r.y, kUp);
  quat qz = glm::angleAxis(r.z, kForward);
  return qy * qx * qz;
}

vec3 toEuler(quat q) {
  glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  // m = Ry * Rx * Rz; its [2][1] (column 2, row 1) element is -sin(x).
  float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
  float x = std::asin(sx);
  float y, z;
  if (std::abs(sx) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Gimbal lock: fold everything into Y.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  return {wrap360(glm::degrees(x)), wrap360(glm::degrees(y)), wrap360(glm::degrees(z))};
}

quat lookRotation(vec3 forward, vec3 up) {
  if (glm::dot(forward, forward) < 1e-12f) return kIdentity;
  vec3 z = glm::normalize(forward);
  vec3 x = glm::cross(up, z);
  // When `up` is parallel to the view, world up stands in, or +X if the view is nearly vertical.
  if (glm::dot(x, x) < 1e-12f) x = glm::cross(std::abs(z.y) < 0.9f ? kUp : kRight, z);
  x = glm::normalize(x);
  vec3 y = glm::cross(z, x);
  return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

float deltaAngle(float from, float to) {
  // From 350 to 10, -340 wraps to 20; from 10 to 350, 340 becomes -20.
  float d = wrap360(to - from);
  return d > 180.0f ? d - 360.0f : d;
}

float angleBetween(quat a, quat b) {
  // q and -q are the same rotation, hence the absolute value; the cap keeps rounding from leaving
  // acos's domain.
  float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
  return glm::degrees(2.0f * std::acos(d));
}

quat rotateTowards(quat from, quat to, float maxDegrees) {
  float angle = angleBetween(from, to);
  if (angle <= maxDegrees || angle < 1e-4f) return to;
  return glm::slerp(from, to, maxDegrees / angle);
}

vec3 moveTowards(vec3 from, vec3 to, float maxDistance) {
  vec3 d = to - from;
  float len = glm::length(d);
  if (len <= maxDistance || len < 1e-7f) return to;
  return from + d / len * maxDistance;
}

float moveTowards(float from, float to, float maxDelta) {
  if (std::abs(to - from) <= maxDelta) return to;
  return from + (to > from ? maxDelta : -maxDelta);
}

float inverseLerp(float a, float b, float value) {
  return a == b ? 0.0f : std::clamp((value - a) / (b - a), 0.0f, 1.0f);
}

bool approximately(float a, float b) {
  // The floor lets two zeros pass the strict comparison below.
  const float tolerance = std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)),
                                   std::numeric_limits<float>::denorm_min() * 8.0f);
  return std::fabs(b - a) < tolerance;
}

}  // namespace engine
