/*
 * Keeps the ball joints between bones and switches joints and bones together between animated and
 * simulated.
 */
#include "engine/physics/Ragdoll.h"

#include "engine/core/Engine.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Ragdoll::~Ragdoll() { removeJoints(); }

void Ragdoll::onDestroy() { removeJoints(); }

void Ragdoll::removeJoints() {
  for (Joint& joint : joints_) physics_->removeJoint(*joint.handle);
  // Emptying the list makes a second call harmless, as when the destructor runs after onDestroy.
  joints_.clear();
}

void Ragdoll::addJoint(Rigidbody& parent, Rigidbody& child) {
  physics_ = &engine().physics();
  PhysicsJoint* handle = physics_->addJoint(parent, child, child.transform().position());
  physics_->setJointEnabled(*handle, simulated_);
  joints_.push_back({parent, child, handle});
}

void Ragdoll::setSimulated(bool simulated) {
  simulated_ = simulated;
  for (Joint& joint : joints_) {
    physics_->setJointEnabled(*joint.handle, simulated);
    for (Rigidbody* bone : {joint.parent.get(), joint.child.get()}) {
      // A bone whose kinematic flag equals `simulated` still needs switching, so one shared by two
      // joints is switched once.
      if (!bone || bone->isKinematic() != simulated) continue;
      bone->setVelocity(vec3(0.0f));
      bone->setAngularVelocity(vec3(0.0f));
      bone->setKinematic(!simulated);
    }
  }
}

}  // namespace engine
