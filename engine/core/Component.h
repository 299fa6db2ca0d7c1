#pragma once
// A behaviour attached to a scene object. The engine calls its hooks; game code overrides the
// ones it needs. When each hook runs:
//
//   awake              once, when the object is first active in a running scene (for objects built
//                      by the scene builder or a template: after the whole tree is built)
//   onEnable           right after awake, and whenever the component or its object becomes
//                      enabled/active again
//   start              once, before the component's first update (frame phase 2), if enabled
//   fixedUpdate        before every physics step
//   update             every frame (phase 4)
//   lateUpdate         every frame after tweens and animation (phase 7)
//   onTriggerEnter/Exit after a physics step, once per change of contact with a trigger
//   onAnimationEvent   when a clip played by the object's animator reaches a timed event
//   onDisable          when the component or its object stops being enabled/active, and before
//                      onDestroy
//   onDestroy          at the end of the frame in which the object or component was destroyed
//   onApplicationFocus when the app loses (false) or gains (true) focus
//   onApplicationQuit  on the quit path, before anything is torn down
//
// Only components that are enabled on an active object receive the per-frame hooks. A hook that
// throws ends only that call; the engine logs it and the frame goes on.
#include <cassert>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/core/ComponentClass.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class Collider;
class Engine;

class Component : public std::enable_shared_from_this<Component> {
 public:
  Component() = default;
  virtual ~Component() {
    if (class_) class_->release();
  }
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  Object& object() const {
    assert(object_ && "component used before it was added to an object");
    return *object_;
  }
  Transform& transform() const { return object_->transform(); }
  Scene& scene() const { return object_->scene(); }
  Engine& engine() const;
  // Null until the component is added to an object.
  Engine* engineIfAdded() const;

  // Where the component is in its life, as the scene moves it through the hooks:
  //
  //   Created --awake--> Awake --onEnable--> Enabled --start--> Running <--onEnable-- Paused
  //                        ^---onDisable-------'                    '------onDisable-----^
  //
  // and from any of them to Destroyed, once its onDestroy ran (or would have: a component that
  // never woke has none). Enabled waits for its first frame; Paused has started before.
  enum class Life : uint8_t { Created, Awake, Enabled, Running, Paused, Destroyed };
  Life life() const { return life_; }

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  bool isActiveAndEnabled() const { return enabled_ && object_->activeInHierarchy(); }
  bool alive() const { return life_ != Life::Destroyed && object_->alive(); }
  // Creation order among the scene's components.
  uint64_t serial() const { return serial_; }

  // Routines run on this component: they stop when its object is deactivated or destroyed.
  RoutineHandle startRoutine(Routine routine);
  void stopRoutine(RoutineHandle handle);
  void stopAllRoutines();

  template <class T>
  T* getComponent() const { return object_->getComponent<T>(); }

 protected:
  virtual void awake() {}
  virtual void onEnable() {}
  virtual void start() {}
  // The defaults mark the hook as not overridden, and the scene stops calling it.
  virtual void fixedUpdate() { skipsHooks_ |= kSkipsFixedUpdate; }
  virtual void update() { skipsHooks_ |= kSkipsUpdate; }
  virtual void lateUpdate() { skipsHooks_ |= kSkipsLateUpdate; }
  virtual void onTriggerEnter(Collider&) {}
  virtual void onTriggerExit(Collider&) {}
  virtual void onAnimationEvent(const std::string&) {}
  virtual void onDisable() {}
  virtual void onDestroy() {}
  virtual void onApplicationFocus(bool) {}
  virtual void onApplicationQuit() {}

 private:
  friend class Object;
  friend class Scene;
  friend const RefSlot& refSlotOf(const Component& component) { return component.refSlot_; }

  template <class T>
  friend T* detail::componentAs(Component& component);

  RefSlot refSlot_;  // first: the last to go, so a Ref still matches in the members' destructors
  ComponentClass* class_ = nullptr;  // one of its owners; set when the scene takes it in
  void* as(const void* type, void* (*cast)(Component&)) {
    return class_ ? class_->cast(*this, type, cast) : cast(*this);
  }

  // Held strongly so that code still running on a destroyed component (from a routine hosted
  // elsewhere) finds its object's memory intact; the scene breaks the cycle when it destroys.
  std::shared_ptr<Object> object_;
  static constexpr uint8_t kSkipsFixedUpdate = 1, kSkipsUpdate = 2, kSkipsLateUpdate = 4;
  uint64_t serial_ = 0;  // creation order in the scene
  uint8_t skipsHooks_ = 0;
  Life life_ = Life::Created;
  bool enabled_ = true;          // what setEnabled asked for; the life follows it when it can
  bool awaitingStart_ = false;   // in the scene's list of components to start
  bool destroyPending_ = false;  // in the scene's destruction queue for the frame's end

  // The transitions drawn above; anything else is a fault in the scene.
  void moveTo(Life next);
  bool awoken() const { return life_ != Life::Created && life_ != Life::Destroyed; }
  bool enabledCalled() const { return life_ == Life::Enabled || life_ == Life::Running; }
  bool started() const { return life_ == Life::Running || life_ == Life::Paused; }
  bool destroyed() const { return life_ == Life::Destroyed; }
};

namespace detail {
template <class T>
T* componentAs(Component& component) {
  using Plain = std::remove_cv_t<T>;
  if constexpr (std::is_same_v<Plain, Component>) {
    return &component;
  } else {
    return static_cast<Plain*>(component.as(&kTypeKey<Plain>, [](Component& c) -> void* {
      return dynamic_cast<Plain*>(&c);
    }));
  }
}
}  // namespace detail

}  // namespace engine
