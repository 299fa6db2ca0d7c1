#pragma once
// A scene object: a named node of the scene graph with a layer, an active flag, a transform and
// an ordered list of components. Objects are created and destroyed through the Scene.
#include <cassert>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/ComponentClass.h"
#include "engine/core/RefTable.h"
#include "engine/core/SceneMemory.h"
#include "engine/core/Transform.h"

namespace engine {

class Component;
class Scene;

namespace detail {
// The component as T, or null (defined with Component).
template <class T>
T* componentAs(Component& component);
}  // namespace detail

// Named layers; content may add its own after these.
namespace layers {
inline constexpr int Default = 0;
inline constexpr int IgnoreRaycast = 2;
inline constexpr int UI = 5;
inline constexpr int Ground = 8;
inline constexpr int Basketballer = 9;
}  // namespace layers

class Object : public std::enable_shared_from_this<Object> {
 public:
  Object(Scene& scene, std::string name);
  ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  // Builder-made objects keep their identifier across runs and builds; run-time ones are fresh.
  int id() const { return id_; }
  int layer() const { return layer_; }
  void setLayer(int layer) { layer_ = layer; }
  std::string tag;

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Scene& scene() const { return scene_; }

  // Building while the builder or template that makes it has not finished (its components wait
  // for their hooks until then), Live after, and Destroyed from the end of the frame in which it
  // was destroyed. Objects made outside a build are Live at once.
  enum class Life : uint8_t { Building, Live, Destroyed };
  Life life() const { return life_; }

  bool activeSelf() const { return activeSelf_; }
  // Active itself, below active parents only, and not destroyed. Kept up to date by every change
  // of activity, parent or life, so the per-frame passes read a flag instead of walking up.
  bool activeInHierarchy() const {
    assert(activeInHierarchy_ == walkActiveInHierarchy() && "cached activity out of step");
    return activeInHierarchy_;
  }
  void setActive(bool active);
  // Counts the changes of activity, parent or life of this object and of everything below it,
  // so a component that reads flags of objects in its subtree every frame can keep what it found
  // until the count moves.
  uint32_t subtreeChanges() const { return subtreeChanges_; }
  // False from the end of the frame in which the object was destroyed.
  bool alive() const { return life_ != Life::Destroyed; }
  bool destroyPending() const { return destroyPending_; }

  // Adds a component. On an object that is active in a running scene its awake and enable hooks
  // run before this returns; inside a build they run when the build finishes.
  template <class T, class... Args>
  T& addComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component =
        std::allocate_shared<T>(SceneAllocator<T>(memory()), std::forward<Args>(args)...);
    T& ref = *component;
    attach(std::move(component), &kTypeKey<T>);
    return ref;
  }

  template <class T>
  T* getComponent() const {
    for (auto& c : components_)
      if (T* t = detail::componentAs<T>(*c)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (T* t = detail::componentAs<T>(*c)) out.push_back(t);
    return out;
  }
  // This object first, then its children depth first; inactive ones only when asked.
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* t = getComponent<T>()) return t;
    for (auto& child : transform_.children())
      if (T* t = child->getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    collectInChildren(out, includeInactive);
    return out;
  }
  // This object first, then its parents.
  template <class T>
  T* getComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent())
      if (T* found = t->object().getComponent<T>()) return found;
    return nullptr;
  }

  const ComponentList& components() const { return components_; }

 private:
  friend class Scene;
  friend const RefSlot& refSlotOf(const Object& object) { return object.refSlot_; }
  // The scene's, where components are made.
  SceneMemory& memory() const;
  // `classKey` names the component's exact class.
  void attach(std::shared_ptr<Component> component, const void* classKey);
  // Building -> Live, and either of them -> Destroyed; anything else is a fault in the scene.
  void moveTo(Life next);
  bool walkActiveInHierarchy() const;
  // After a change of this object's activity, parent or life: this object and its subtree.
  void refreshActiveInHierarchy();
  // This object's and its parents' counts of changes below them.
  void countSubtreeChange();
  template <class T>
  void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (auto& c : components_)
      if (T* t = detail::componentAs<T>(*c)) out.push_back(t);
    for (auto& child : transform_.children()) child->collectInChildren(out, includeInactive);
  }

  RefSlot refSlot_;  // first: the last to go, so a Ref still matches in the members' destructors
  Scene& scene_;
  std::string name_;
  int id_ = 0;
  int layer_ = layers::Default;
  uint32_t subtreeChanges_ = 0;
  Life life_ = Life::Live;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyPending_ = false;  // in the scene's destruction queue for the frame's end
  Transform transform_;
  ComponentList components_;
};

}  // namespace engine
