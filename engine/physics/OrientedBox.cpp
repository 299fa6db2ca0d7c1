/*
 * Reads a box collider's world pose and builds from it the oriented box that the overlap test
 * works on. A kept pose tells a caller when that box has to be built again.
 */
#include "engine/physics/OrientedBox.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/Object.h"
#include "engine/physics/Collider.h"

namespace engine {

namespace {
// Edge crossings of nearly parallel edges give an axis of almost no length, which must not
// separate boxes that a face axis leaves touching.
constexpr float kParallel = 1e-6f;
// A turn of a right angle leaves float noise of about 1e-8 off the axes.
constexpr float kOffAxis = 1e-6f;
}  // namespace

OrientedBox::OrientedBox(vec3 c, vec3 h, quat rotation)
    : center(c), half(h), axes(glm::mat3_cast(rotation)) {
  for (int i = 0; i < 3; ++i) {
    const vec3 a = glm::abs(axes[i]);
    // Each box axis adds its reach along the world's axes: half (2, 1, 1) turned 45 degrees about
    // z reaches 2 * 0.707 + 1 * 0.707, about 2.12, along x and y.
    extent += a * half[i];
    const float largest = std::max({a.x, a.y, a.z});
    aligned = aligned && a.x + a.y + a.z - largest <= kOffAxis;
  }
}

BoxPose poseOf(const Collider& collider) {
  if (collider.shape() != ColliderShape::Box)
    throw std::invalid_argument("boxOf: the collider on " + collider.object().name() +
                                " is not a box");
  const Transform& t = collider.transform();
  return {t.transformPoint(collider.center()), glm::abs(collider.size() * t.lossyScale()) * 0.5f,
          t.rotation()};
}

bool KeptPose::update(const Collider& collider) {
  const uint32_t now = collider.transform().version();
  const vec3 c = collider.center(), s = collider.size();
  const bool same = serial == collider.serial();
  if (same && version == now && sameBits(center, c) && sameBits(size, s)) return false;
  const BoxPose read = poseOf(collider);
  // Changed inputs can still give the same pose, as a size of -2 in place of 2 does, so the result
  // decides.
  const bool changed = !same || !read.sameAs(pose);
  pose = read;
  serial = collider.serial();
  version = now;
  center = c;
  size = s;
  return changed;
}

OrientedBox boxOf(const Collider& collider) { return OrientedBox(poseOf(collider)); }

bool overlaps(const OrientedBox& a, const OrientedBox& b) {
  if (a.aligned && b.aligned) return boundsMeet(a, b);
  const vec3 d = b.center - a.center;
  auto separates = [&](vec3 axis) {
    // This is a squared length: for two unit edges, the squared sine of their angle, so crossings
    // under about 0.06 degrees are skipped.
    if (glm::dot(axis, axis) < kParallel) return false;
    float ra = 0, rb = 0;
    for (int i = 0; i < 3; ++i) {
      ra += a.half[i] * std::abs(glm::dot(a.axes[i], axis));
      rb += b.half[i] * std::abs(glm::dot(b.axes[i], axis));
    }
    // Both sides scale with the axis's length, so it needs no normalising; the strict comparison
    // keeps touching boxes overlapping.
    return std::abs(glm::dot(d, axis)) > ra + rb;
  };
  for (int i = 0; i < 3; ++i)
    if (separates(a.axes[i]) || separates(b.axes[i])) return false;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      if (separates(glm::cross(a.axes[i], b.axes[j]))) return false;
  return true;
}

}  // namespace engine
