/*
 * Holds a body's settings and motion state and passes changes on to the physics world. Velocity
 * setters write the local copy and, for a dynamic body, Bullet as well; getters read Bullet for a
 * dynamic body and the local copy otherwise. Changes of kind, mass or gravity use go through a
 * rebuild once physics_ is set.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/Engine.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Rigidbody::Rigidbody(RigidbodyDef def) : def_(def) {}

Rigidbody::~Rigidbody() {
  if (physics_) physics_->release(*this);
}

void Rigidbody::onEnable() { engine().physics().attach(*this); }

void Rigidbody::onDisable() {
  if (physics_) physics_->detach(*this);
}

// Changing what kind of body this is rebuilds it in the world; the velocity carries over.
void Rigidbody::setKinematic(bool kinematic) {
  if (def_.isKinematic == kinematic) return;
  def_.isKinematic = kinematic;
  if (physics_) physics_->rebuild(*this);
}

void Rigidbody::setMass(float mass) {
  def_.mass = mass;
  if (physics_) physics_->rebuild(*this);
}

void Rigidbody::setUseGravity(bool useGravity) {
  if (def_.useGravity == useGravity) return;
  def_.useGravity = useGravity;
  if (physics_) physics_->rebuild(*this);
}

namespace {
// While the body is simulated its state lives in Bullet; otherwise here.
btRigidBody* simulated(PhysicsBody* body) {
  return body && body->dynamic() ? body->rigid() : nullptr;
}
}  // namespace

vec3 Rigidbody::velocity() const {
  const btRigidBody* rb = simulated(body_);
  return rb ? glmOf(rb->getLinearVelocity()) : velocity_;
}

void Rigidbody::setVelocity(vec3 velocity) {
  velocity_ = velocity;
  if (btRigidBody* rb = simulated(body_)) {
    rb->setLinearVelocity(bt(velocity));
    // Bullet lets resting bodies sleep and does not move them, so the body is woken for the new
    // velocity to act.
    rb->activate(true);
  }
}

vec3 Rigidbody::angularVelocity() const {
  const btRigidBody* rb = simulated(body_);
  return rb ? glmOf(rb->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::setAngularVelocity(vec3 velocity) {
  angularVelocity_ = velocity;
  if (btRigidBody* rb = simulated(body_)) {
    rb->setAngularVelocity(bt(velocity));
    rb->activate(true);
  }
}

void Rigidbody::addForce(vec3 force) {
  // Calls add up: (1, 0, 0) then (2, 0, 0) adds (3, 0, 0) in total. Without a dynamic body the
  // force is dropped, not kept for later.
  if (simulated(body_)) force_ += force;
}

void Rigidbody::addTorque(vec3 torque) {
  if (simulated(body_)) torque_ += torque;
}

}  // namespace engine
