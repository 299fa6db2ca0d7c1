#pragma once
// Internal to the physics folder: the Bullet object behind a collider or a body.
#include <btBulletDynamicsCommon.h>

#include <memory>

#include "engine/core/MathUtil.h"

namespace engine {

class Collider;
class Object;
class Rigidbody;

inline btVector3 bt(vec3 v) { return {v.x, v.y, v.z}; }
inline vec3 glmOf(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion bt(quat q) { return {q.x, q.y, q.z, q.w}; }
inline quat glmOf(const btQuaternion& q) { return quat(q.w(), q.x(), q.y(), q.z()); }

// One Bullet collision object: a registered collider, or a body with no solid collider.
struct PhysicsBody {
  Collider* collider = nullptr;    // null for a body without a solid collider
  Rigidbody* rigidbody = nullptr;  // set when this object carries a body's motion
  Object* object = nullptr;
  uint64_t serial = 0;
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btCollisionObject> bt;  // a btRigidBody when `rigidbody` is set
  vec3 scale{1.0f};                       // the lossy scale the shape was built for
  btTransform pose;                       // the pose last given to or written from Bullet
  // What the last sync read the pose from (the object's world rotation and the world point of
  // the collider's centre), while `pose` has not been written from elsewhere since.
  bool seen = false;
  quat seenRotation{1, 0, 0, 0};
  vec3 seenOrigin{0.0f};
  bool simulated = false;                 // built as a dynamic body
  int joints = 0;                         // bound joints that hold it
  bool moved = true;                      // new, reshaped or moved since the last step
  // Kinematic: the step length of the last velocity Bullet derived while the body stood still
  // (0 when it moved since or stood still in no step yet); see DynamicsWorld.
  float restingStep = 0.0f;
  // The broadphase holds the bounds of the body's shape where it is now, threshold included (a
  // new object's are without it).
  bool boundsKnown = false;

  bool dynamic() const { return simulated; }
  btRigidBody* rigid() const { return rigidbody ? static_cast<btRigidBody*>(bt.get()) : nullptr; }
};

}  // namespace engine
