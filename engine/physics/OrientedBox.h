#pragma once
// A box collider's volume in the world, and the exact overlap test of two of them: what the
// game's own trigger answers use where a trigger is not worth a place in the physics world (a
// figure standing on its slot). Two boxes that only touch along a face count as overlapping, as
// the physics' trigger reports count a contact at distance zero.
#include <cstdint>
#include <cstring>

#include "engine/core/MathUtil.h"

namespace engine {

class Collider;

// What a box collider's volume is made from. Two poses equal bit for bit give the same volume,
// so a caller that keeps the last one can tell when a box is worth building again.
struct BoxPose {
  vec3 center{0.0f};
  vec3 half{0.0f};
  quat rotation{1, 0, 0, 0};

  bool sameAs(const BoxPose& o) const { return std::memcmp(this, &o, sizeof(BoxPose)) == 0; }
};
static_assert(sizeof(BoxPose) == 10 * sizeof(float), "sameAs compares the floats alone");

struct OrientedBox {
  vec3 center{0.0f};
  vec3 half{0.0f};       // half edge lengths, along the box's own axes
  glm::mat3 axes{1.0f};  // the box's own axes in the world, one a column
  vec3 extent{0.0f};     // half edge lengths of the smallest world-aligned box around it
  // Its axes lie along the world's (to within float noise): the bounds are the box itself.
  bool aligned = true;

  OrientedBox() = default;
  OrientedBox(vec3 center, vec3 half, quat rotation);
  explicit OrientedBox(const BoxPose& pose) : OrientedBox(pose.center, pose.half, pose.rotation) {}
};

// The volume of a box collider from its object's current transform (position, rotation and
// lossy scale), registered in the physics or not. Throws std::invalid_argument for a sphere or
// a capsule.
OrientedBox boxOf(const Collider& collider);
// The same collider's pose alone, without building the box; throws as boxOf() does.
BoxPose poseOf(const Collider& collider);

// A collider's pose as last read, with what it was read from: the collider (by serial, 0: none
// yet), its transform's version and its box's centre and size.
struct KeptPose {
  uint64_t serial = 0;
  uint32_t version = 0;
  vec3 center{0.0f}, size{0.0f};
  BoxPose pose;

  // Brings `pose` up to the collider's; true when it is another collider's or another pose, to
  // the bit, than the one kept. The pose is read again only when the collider is another, its box
  // changed or its transform moved on: reading it puts the transform's world in its keeping, after
  // which any move of it or of a parent moves its version on. Most colliders a step asks for
  // stand still.
  bool update(const Collider& collider);
};

// Whether the world-aligned bounds around the two boxes meet: the cheap test before overlaps().
inline bool boundsMeet(const OrientedBox& a, const OrientedBox& b) {
  const vec3 gap = glm::abs(a.center - b.center) - a.extent - b.extent;
  return gap.x <= 0 && gap.y <= 0 && gap.z <= 0;
}
// Whether the two volumes share a point (separating axes: the faces of both and the crossings
// of their edges; two aligned boxes need only their bounds).
bool overlaps(const OrientedBox& a, const OrientedBox& b);

}  // namespace engine
