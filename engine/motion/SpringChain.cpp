#include "engine/motion/SpringChain.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Engine.h"

namespace engine {

void SpringChain::addCollider(SpringCollider& collider) {
  std::erase_if(colliders_, [](const Ref<SpringCollider>& entry) { return !entry.get(); });
  colliders_.emplace_back(collider);
}

vec3 SpringCollider::centre() const { return transform().position() + offset; }

void SpringChain::collect(Transform& t) {
  for (const auto& child : t.children()) {
    Transform& c = child->transform();
    vec3 p = c.position();
    bones_.push_back({child.get(), &t.object(), c.localPosition(), glm::length(p - t.position()), p, p});
    collect(c);
  }
}

void SpringChain::start() { collect(transform()); }

bool SpringChain::stillAtRest(float dt) const {
  if (!rest_.valid || !sameBits(rest_.dt, dt) || !sameBits(rest_.damping, damping) ||
      !sameBits(rest_.stiffness, stiffness) || !sameBits(rest_.gravity, gravity) ||
      !sameBits(rest_.boneRadius, boneRadius) || transform().version() != rest_.rootVersion)
    return false;
  // No sphere comes near enough to push a bone in any round: each round's place lies within a
  // rounding of the bone's, and every bone lies in the box.
  for (const Sphere& sphere : spheres_) {
    const vec3 outside = glm::max(glm::max(rest_.low - sphere.centre, sphere.centre - rest_.high), vec3(0));
    const float clear = std::abs(sphere.reach) + kRestMargin;
    if (!(glm::dot(outside, outside) >= clear * clear)) return false;  // a NaN ball is near
  }
  // A bone that went or whose parent went is passed over either way.
  for (const Bone& b : bones_) {
    const Object* bone = b.bone.get();
    if (bone && b.parent.get() && bone->transform().version() != b.version) return false;
  }
  return true;
}

void SpringChain::lateUpdate() {
  const float dt = engine().time().deltaTime();
  if (dt <= 0) return;
  // The live colliders' spheres, once per frame: the list keeps every ball that ever joined,
  // and a collider's centre costs a walk up its hierarchy.
  spheres_.clear();
  for (const Ref<SpringCollider>& ref : colliders_)
    if (const SpringCollider* c = ref.get(); c && c->isActiveAndEnabled())
      spheres_.push_back({c->centre(), c->radius + boneRadius});
  // A net that hung still to the bit, with nothing near it and nothing above it moved, would
  // only work out the same places again.
  if (stillAtRest(dt)) return;
  const float keep = 1 - std::clamp(damping, 0.0f, 1.0f);
  const float pull = std::clamp(stiffness, 0.0f, 1.0f);
  bool still = true;
  vec3 low{std::numeric_limits<float>::infinity()}, high{-std::numeric_limits<float>::infinity()};
  for (Bone& b : bones_) {
    Object* bone = b.bone.get();
    Object* parent = b.parent.get();
    if (!bone || !parent) continue;
    const vec3 anchor = parent->transform().position();
    const vec3 rest = parent->transform().transformPoint(b.restLocal);
    vec3 p = b.position + (b.position - b.previous) * keep + gravity * dt * dt;
    p += (rest - p) * pull;
    // The bone keeps its length from the parent and stays out of the colliders; a few rounds
    // settle the two, and the colliders have the last word so that no ball passes through.
    for (int round = 0; round < 4; ++round) {
      const vec3 arm = p - anchor;
      const float len = glm::length(arm);
      if (len > 1e-6f) p = anchor + arm * (b.length / len);
      for (const Sphere& sphere : spheres_) {
        const vec3 centre = sphere.centre;
        const float reach = sphere.reach;
        const vec3 away = p - centre;
        const float d2 = glm::dot(away, away);
        if (d2 >= reach * reach) continue;
        // A bone right at the centre is pushed towards its rest place.
        const vec3 dir = d2 > 1e-12f ? away / std::sqrt(d2) : glm::normalize(rest - centre + vec3(0, -1e-3f, 0));
        p = centre + dir * reach;
        still = false;
      }
    }
    still = still && sameBits(p, b.position) && sameBits(p, b.previous);
    low = glm::min(low, p);
    high = glm::max(high, p);
    b.previous = b.position;
    b.position = p;
    bone->transform().setPosition(p);
  }
  rest_.valid = still;
  if (!still) return;
  // Taken after every write, when each parent's world is known again, so that anything moved
  // above a bone from now on moves its version on.
  rest_ = {true, dt, damping, stiffness, gravity, boneRadius, transform().version(), low, high};
  for (Bone& b : bones_)
    if (const Object* bone = b.bone.get()) b.version = bone->transform().version();
}

}  // namespace engine
