#include "engine/physics/Collider.h"

#include "engine/core/Engine.h"
#include "engine/physics/Physics.h"

namespace engine {

namespace {
// One process-wide count: creation order is what trigger reports and overlaps are sorted by,
// and a headless run creates its colliders in the same order every time.
uint64_t nextSerial = 1;
}  // namespace

Collider::Collider(ColliderDef def) : def_(def), serial_(nextSerial++) {}

Collider::~Collider() {
  if (physics_) physics_->release(*this);
}

void Collider::onEnable() { engine().physics().attach(*this); }

void Collider::onDisable() {
  if (physics_) physics_->detach(*this);
}

void Collider::setDef(const ColliderDef& def) {
  def_ = def;
  if (physics_) physics_->reshape(*this);
}

void Collider::setTrigger(bool isTrigger) {
  ColliderDef d = def_;
  d.isTrigger = isTrigger;
  setDef(d);
}

void Collider::setCenter(vec3 center) {
  ColliderDef d = def_;
  d.center = center;
  setDef(d);
}

void Collider::setSize(vec3 size) {
  ColliderDef d = def_;
  d.size = size;
  setDef(d);
}

void Collider::setRadius(float radius) {
  ColliderDef d = def_;
  d.radius = radius;
  setDef(d);
}

void Collider::setHeight(float height) {
  ColliderDef d = def_;
  d.height = height;
  setDef(d);
}

}  // namespace engine
