#pragma once
// A rag doll: bones (objects with a Rigidbody and a collider) joined by ball joints. Animated,
// the bones are kinematic and follow their transforms; simulated, they are dynamic, held
// together by the joints, and fall or dangle (a dragged figure hangs from the head the drag
// pulls). Joined bones do not collide with each other.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class Physics;
class Rigidbody;
struct PhysicsJoint;

class Ragdoll : public Component {
 public:
  Ragdoll() = default;
  ~Ragdoll() override;

  // Joins `child` to `parent` at the child's origin, where the two bones meet.
  void addJoint(Rigidbody& parent, Rigidbody& child);
  // Switches every joined bone between simulated (dynamic, starting at rest) and animated
  // (kinematic). The bones keep whatever they were built with until the first switch.
  void setSimulated(bool simulated);
  bool simulated() const { return simulated_; }

 protected:
  void onDestroy() override;

 private:
  void removeJoints();

  struct Joint {
    Ref<Rigidbody> parent, child;
    PhysicsJoint* handle;
  };
  std::vector<Joint> joints_;
  Physics* physics_ = nullptr;  // set with the first joint
  bool simulated_ = false;
};

}  // namespace engine
