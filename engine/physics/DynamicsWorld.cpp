#include "engine/physics/DynamicsWorld.h"

#include "engine/physics/PhysicsBody.h"

namespace engine {

namespace {
PhysicsBody& bodyOf(const btCollisionObject* object) {
  return *static_cast<PhysicsBody*>(object->getUserPointer());
}
}  // namespace

// A kinematic body's save turns its interpolation pose (its pose at the last save) and its pose
// now into a velocity, then makes the first the second. Once a save found the two equal, the next
// one of the same step length finds them equal again and writes what is already there. (Every
// body of ours is added as what it stays, so the kinematic ones are all among the non-static.)
void DynamicsWorld::saveKinematicState(btScalar timeStep) {
  for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
    btRigidBody* rigid = m_nonStaticRigidBodies[i];
    if (rigid->getActivationState() == ISLAND_SLEEPING || !rigid->isKinematicObject()) continue;
    PhysicsBody& body = bodyOf(rigid);
    if (!body.moved && body.restingStep == timeStep) continue;
    rigid->saveKinematicState(timeStep);
    body.restingStep = body.moved ? 0 : timeStep;
  }
}

// The broadphase is told every awake object's bounds, as Bullet does (telling it keeps an object
// in the part of its tree that is searched for new pairs). A body that is not simulated moves only
// when it is synced, which works its new bounds out there and then: the broadphase holds them.
void DynamicsWorld::updateAabbs() {
  for (int i = 0; i < m_collisionObjects.size(); ++i) {
    btCollisionObject* object = m_collisionObjects[i];
    if (!m_forceUpdateAllAabbs && !object->isActive()) continue;
    PhysicsBody& body = bodyOf(object);
    btBroadphaseProxy* proxy = object->getBroadphaseHandle();
    const btVector3 lo = proxy->m_aabbMin, hi = proxy->m_aabbMax;
    // Bullet takes an outsized moving object out of the simulation instead; it does that here too.
    if (body.dynamic() || !body.boundsKnown ||
        !(object->isStaticObject() || (hi - lo).length2() < btScalar(1e12))) {
      updateSingleAabb(object);
      body.boundsKnown = !body.dynamic();
      continue;
    }
    getBroadphase()->setAabb(proxy, lo, hi, getDispatcher());
  }
}

}  // namespace engine
