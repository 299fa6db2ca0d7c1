#include "engine/core/Object.h"

#include "engine/core/Component.h"
#include "engine/core/Scene.h"

namespace engine {

Object::Object(Scene& scene, std::string name) : scene_(scene), name_(std::move(name)) {}
Object::~Object() = default;

bool Object::activeInHierarchy() const {
  for (const Transform* t = &transform_; t; t = t->parent())
    if (!t->object().activeSelf_) return false;
  return !destroyed_;
}

void Object::setActive(bool active) {
  if (active == activeSelf_) return;
  bool was = activeInHierarchy();
  activeSelf_ = active;
  scene_.activeChanged(*this, was);
}

void Object::attach(std::shared_ptr<Component> component) {
  component->object_ = shared_from_this();
  components_.push_back(component);
  scene_.attach(*this, std::move(component));
}

}  // namespace engine
