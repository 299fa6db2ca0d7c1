#pragma once
// Internal to the physics folder: the Bullet object behind a collider or a body.
#include <btBulletDynamicsCommon.h>

#include <memory>

#include "engine/core/MathUtil.h"

namespace engine {

class Collider;
class Object;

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
  bool simulated = false;                 // built as a dynamic body
  int joints = 0;                         // bound joints that hold it
  bool moved = true;                      // new, reshaped or moved since the last step

  bool dynamic() const { return simulated; }
  btRigidBody* rigid() const { return rigidbody ? static_cast<btRigidBody*>(bt.get()) : nullptr; }
};

}  // namespace engine
