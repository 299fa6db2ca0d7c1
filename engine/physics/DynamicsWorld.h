#pragma once
// Internal to the physics folder: the Bullet world a PhysicsWorld steps. Each step Bullet derives
// the velocity of every awake kinematic body from its last two poses and refreshes the bounds of
// every awake object in the broadphase. For a body that has not moved since, both come out as
// they did the step before, bit for bit; this world skips the first and hands the broadphase the
// bounds it already holds, so a court of standing figures costs the step little.
#include <btBulletDynamicsCommon.h>

namespace engine {

class DynamicsWorld : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

  void updateAabbs() override;
  // No body here has a motion state: the physics write each pose back themselves.
  void synchronizeMotionStates() override {}

 protected:
  void saveKinematicState(btScalar timeStep) override;
};

}  // namespace engine
