#pragma once
// Internal to the physics folder: the Bullet object behind a collider or a body.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <variant>

#include "engine/core/MathUtil.h"

namespace engine {

class Collider;
class Object;
class Rigidbody;

inline btVector3 bt(vec3 v) { return {v.x, v.y, v.z}; }
inline vec3 glmOf(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion bt(quat q) { return {q.x, q.y, q.z, q.w}; }
inline quat glmOf(const btQuaternion& q) { return quat(q.w(), q.x(), q.y(), q.z()); }

// What a body is besides its Bullet objects; a kept record starts again from these values.
struct PhysicsBodyState {
  Collider* collider = nullptr;    // null for a body without a solid collider
  Rigidbody* rigidbody = nullptr;  // set when this object carries a body's motion
  Object* object = nullptr;
  uint64_t serial = 0;
  // Built in the record's rooms below; `bt` is a btRigidBody when `rigidbody` is set.
  btCollisionShape* shape = nullptr;
  btCollisionObject* bt = nullptr;
  vec3 scale{1.0f};                               // the lossy scale the shape was built for
  btTransform pose = btTransform::getIdentity();  // last given to or written from Bullet
  // What the last sync read the pose from (the object's world rotation and the world point of
  // the collider's centre), while `pose` has not been written from elsewhere since.
  bool seen = false;
  quat seenRotation{1, 0, 0, 0};
  vec3 seenOrigin{0.0f};
  uint32_t seenVersion = 0;  // the object's transform's version at that read
  bool simulated = false;  // built as a dynamic body
  int joints = 0;          // bound joints that hold it
  bool moved = true;       // new, reshaped or moved since the last step
  // Kinematic: the step length of the last velocity Bullet derived while the body stood still
  // (0 when it moved since or stood still in no step yet); see DynamicsWorld.
  float restingStep = 0.0f;
  // The broadphase holds the bounds of the body's shape where it is now, threshold included (a
  // new object's are without it).
  bool boundsKnown = false;
};

// One Bullet collision object: a registered collider, or a body with no solid collider. Its Bullet
// objects are built inside the record, so a world that keeps the records of bodies gone (balls,
// bills and hoop pieces come and go all through play) builds new ones without the heap.
struct PhysicsBody : PhysicsBodyState {
  std::variant<std::monostate, btEmptyShape, btSphereShape, btBoxShape, btCapsuleShape,
               btCapsuleShapeX, btCapsuleShapeZ>
      shapeRoom;
  std::variant<std::monostate, btCollisionObject, btRigidBody> objectRoom;

  bool dynamic() const { return simulated; }
  btRigidBody* rigid() const { return rigidbody ? static_cast<btRigidBody*>(bt) : nullptr; }
};

}  // namespace engine
