#pragma once
// Makes its object a physics body. A dynamic body is moved by the simulation and writes its
// object's world position and rotation back after every step; a kinematic one follows its
// object's transform and pushes dynamic bodies out of the way. The body's shape is the first
// solid collider on the same object; further colliders there follow the object like static ones.
// Moving the transform of a dynamic body (or a parent of it) teleports it, keeping its velocity.
#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"

namespace engine {

class Physics;
struct PhysicsBody;

struct RigidbodyDef {
  float mass = 1.0f;
  bool isKinematic = false;
  bool useGravity = true;
  float drag = 0.0f;          // linear damping, per second
  float angularDrag = 0.05f;  // angular damping, per second
  // Spin is capped so that a strong torque on a light ball does not blur it into a disc.
  float maxAngularVelocity = 7.0f;  // radians per second
};

class Rigidbody : public Component {
 public:
  explicit Rigidbody(RigidbodyDef def = {});
  ~Rigidbody() override;

  const RigidbodyDef& def() const { return def_; }
  bool isKinematic() const { return def_.isKinematic; }
  void setKinematic(bool kinematic);
  float mass() const { return def_.mass; }
  void setMass(float mass);  // clamped to a small positive minimum
  bool useGravity() const { return def_.useGravity; }
  void setUseGravity(bool useGravity);

  vec3 velocity() const;
  void setVelocity(vec3 velocity);
  vec3 angularVelocity() const;  // radians per second, world axes
  void setAngularVelocity(vec3 velocity);

  // Forces act over the next physics step: the velocity changes by force / mass * step, the
  // angular velocity by the inverse inertia times torque * step. Both are ignored by kinematic
  // bodies.
  void addForce(vec3 force);
  void addTorque(vec3 torque);

  bool registered() const { return body_ != nullptr; }

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  friend class Physics;
  friend struct PhysicsWorld;

  RigidbodyDef def_;
  // The state while no simulation body exists, and what a new one starts from.
  vec3 velocity_{0.0f};
  vec3 angularVelocity_{0.0f};
  vec3 force_{0.0f};
  vec3 torque_{0.0f};
  Physics* physics_ = nullptr;
  PhysicsBody* body_ = nullptr;
};

}  // namespace engine
