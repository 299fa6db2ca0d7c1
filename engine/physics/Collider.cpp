/*
 * Holds a collider's definition and, while physics_ is set, passes every change of it on to
 * Physics.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Engine.h"
#include "engine/physics/Physics.h"

namespace engine {

Collider::Collider(ColliderDef def) : def_(def) {}

Collider::~Collider() {
  if (physics_) physics_->release(*this);
}

void Collider::onEnable() { engine().physics().attach(*this); }

void Collider::onDisable() {
  if (physics_) physics_->detach(*this);
}

void Collider::setDef(const ColliderDef& def) {
  // Stored before reshape, which receives only the collider and so has to find the new values in
  // it; without physics_ the definition is just kept.
  def_ = def;
  if (physics_) physics_->reshape(*this);
}

template <class T>
void Collider::change(T ColliderDef::*field, T value) {
  // Edits a copy and goes through setDef, so setRadius(2.0f) changes only radius yet still
  // reshapes a registered body.
  ColliderDef d = def_;
  d.*field = value;
  setDef(d);
}

void Collider::setTrigger(bool isTrigger) { change(&ColliderDef::isTrigger, isTrigger); }
void Collider::setCenter(vec3 center) { change(&ColliderDef::center, center); }
void Collider::setSize(vec3 size) { change(&ColliderDef::size, size); }
void Collider::setRadius(float radius) { change(&ColliderDef::radius, radius); }
void Collider::setHeight(float height) { change(&ColliderDef::height, height); }

}  // namespace engine
