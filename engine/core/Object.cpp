/*
 * Keeps an object's cached activity in step with its own flag, its life and its parents, and hands
 * new components to the scene. A change of activity is counted up to the root, then refreshed down
 * the subtree, and only then reported to the scene with the old value. The refresh trusts the
 * parent's cached flag, so parents must be refreshed before children.
 */
#include "engine/core/Object.h"

#include <cassert>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"

namespace engine {

Object::Object(Scene& scene, std::string name)
    : scene_(scene),
      name_(std::move(name)),
      transform_(*this, ObjectList::allocator_type(scene.memory())),
      components_(ComponentList::allocator_type(scene.memory())) {}
Object::~Object() = default;

SceneMemory& Object::memory() const { return scene_.memory(); }

bool Object::walkActiveInHierarchy() const {
  for (const Transform* t = &transform_; t; t = t->parent())
    if (!t->object().activeSelf_) return false;
  return alive();
}

void Object::moveTo(Life next) {
  assert(((life_ == Life::Building && next != Life::Building) ||
          (life_ == Life::Live && next == Life::Destroyed)) &&
         "an object's life moved the wrong way");
  life_ = next;
}

void Object::refreshActiveInHierarchy() {
  const Transform* parent = transform_.parent();
  const bool now = activeSelf_ && alive() && (!parent || parent->object().activeInHierarchy_);
  // The subtree already agrees with the old value, so nothing below changes when this does not.
  if (now == activeInHierarchy_) return;
  // Set before the children are visited, because each of them reads it.
  activeInHierarchy_ = now;
  for (auto& child : transform_.children()) child->refreshActiveInHierarchy();
}

void Object::countSubtreeChange() {
  for (Transform* t = &transform_; t; t = t->parent()) ++t->object().subtreeChanges_;
}

void Object::setActive(bool active) {
  if (active == activeSelf_) return;
  // Read before the flag changes: activeInHierarchy asserts that the cache matches a fresh walk,
  // which fails between the write and the refresh.
  bool was = activeInHierarchy();
  activeSelf_ = active;
  countSubtreeChange();
  refreshActiveInHierarchy();
  scene_.activeChanged(*this, was);
}

void Object::attach(std::shared_ptr<Component> component, const void* classKey) {
  component->object_ = shared_from_this();
  components_.push_back(component);
  scene_.attach(*this, std::move(component), classKey);
}

}  // namespace engine
