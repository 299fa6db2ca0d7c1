#pragma once
// Secondary motion for the hoop's net: the bones under this object (its descendants) hang from
// their parents on springs, sway back towards their rest pose and are pushed out of the spheres
// in the collider list. Balls append their own collider when they appear; a destroyed ball's
// entry counts as none and is dropped at the next append, so the list holds the balls in play,
// not every ball of a long game.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Ref.h"

namespace engine {

// A sphere that pushes spring chains: on a ball, centred on it.
class SpringCollider : public Component {
 public:
  float radius = 0.5f;
  vec3 offset{0.0f};  // from the object's position, in world axes
  vec3 centre() const;
};

class SpringChain : public Component {
 public:
  float stiffness = 0.2f;  // share of the way back to the rest pose per step, 0..1
  float damping = 0.2f;    // share of the velocity lost per step, 0..1
  vec3 gravity{0, -2, 0};
  float boneRadius = 0.05f;

  void addCollider(SpringCollider& collider);
  const std::vector<Ref<SpringCollider>>& colliders() const { return colliders_; }

 protected:
  void start() override;
  void lateUpdate() override;

 private:
  struct Bone {
    Ref<Object> bone, parent;  // a bone may be destroyed under the chain
    vec3 restLocal;  // in the parent's space
    float length;    // from the parent, in world units at rest
    vec3 position, previous;
    uint32_t version = 0;  // the bone transform's, when the chain last came to rest
  };
  // What the last frame that found every bone where it was, with no collider touching, worked
  // from. Every parent is a bone or this object, so the versions of all of them tell whether
  // anything the next frame would read has changed.
  struct Rest {
    bool valid = false;
    float dt = 0, damping = 0, stiffness = 0;
    vec3 gravity{0.0f};
    float boneRadius = 0;
    uint32_t rootVersion = 0;
    vec3 low{0.0f}, high{0.0f};  // the bones' box
  };
  // Far beyond the rounding between a bone's place in one round and in the next.
  static constexpr float kRestMargin = 1e-3f;

  void collect(Transform& t);
  bool stillAtRest(float dt) const;

  std::vector<Bone> bones_;  // parents before their children
  std::vector<Ref<SpringCollider>> colliders_;
  struct Sphere {
    vec3 centre;
    float reach;  // collider radius plus bone radius
  };
  std::vector<Sphere> spheres_;  // this frame's live colliders; reused, so no frame allocates
  Rest rest_;
};

}  // namespace engine
