#pragma once
// A box collider's volume in the world, and the exact overlap test of two of them: what the
// game's own trigger answers use where a trigger is not worth a place in the physics world (a
// figure standing on its slot). Two boxes that only touch along a face count as overlapping, as
// the physics' trigger reports count a contact at distance zero.
#include "engine/core/MathUtil.h"

namespace engine {

class Collider;

struct OrientedBox {
  vec3 center{0.0f};
  vec3 half{0.0f};         // half edge lengths, along the box's own axes
  glm::mat3 axes{1.0f};    // the box's own axes in the world, one a column
  vec3 extent{0.0f};       // half edge lengths of the smallest world-aligned box around it
  // Its axes lie along the world's (to within float noise): the bounds are the box itself.
  bool aligned = true;

  OrientedBox() = default;
  OrientedBox(vec3 center, vec3 half, quat rotation);
};

// The volume of a box collider from its object's current transform (position, rotation and
// lossy scale), registered in the physics or not. Throws std::invalid_argument for a sphere or
// a capsule.
OrientedBox boxOf(const Collider& collider);

// Whether the world-aligned bounds around the two boxes meet: the cheap test before overlaps().
inline bool boundsMeet(const OrientedBox& a, const OrientedBox& b) {
  const vec3 gap = glm::abs(a.center - b.center) - a.extent - b.extent;
  return gap.x <= 0 && gap.y <= 0 && gap.z <= 0;
}
// Whether the two volumes share a point (separating axes: the faces of both and the crossings
// of their edges; two aligned boxes need only their bounds).
bool overlaps(const OrientedBox& a, const OrientedBox& b);

}  // namespace engine
