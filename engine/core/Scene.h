#pragma once
// The scene: every live object, the components in creation order, construction batches for
// builders and templates, deferred destruction, and the per-frame hook phases.
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class Engine;
class Locals;

// What the subsystems above the scene hear of its objects' ends, so that the scene knows none of
// them: the routine scheduler stops a component's routines, the tween runner ends the tweens
// that move a destroyed object.
class SceneListener {
 public:
  // The component stops running: its object is deactivated or destroyed, or it is destroyed.
  // Told after its onDisable and before its onDestroy.
  virtual void componentStopped(Component&) {}
  // The component is destroyed, alone or with its object: told after its onDestroy, as its
  // life becomes Destroyed.
  virtual void componentDestroyed(Component&) {}
  // The object is destroyed: its children and its components' onDestroy hooks came first.
  virtual void objectDestroyed(Object&) {}

  virtual ~SceneListener() = default;
};

// A template is a builder that fills a fresh root object; cloning it runs the builder.
struct Template {
  std::string name;
  std::function<void(Object& root)> build;
  explicit operator bool() const { return bool(build); }
};

class Scene {
 public:
  using Builder = std::function<void(Scene&)>;

  explicit Scene(Engine& engine);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  Engine& engine() const { return engine_; }
  // The engine's per-engine state (Locals.h).
  Locals& locals() const;
  // Listeners are told in the order they were added; each must outlive the scene.
  void addListener(SceneListener& listener) { listeners_.push_back(&listener); }

  // Destroys every object and builds the scene from `builder`: the whole tree first, then the
  // awake and enable hooks in tree order. Start hooks follow before the first update.
  // Only between frames: from inside one (a hook, routine, tween or handler, a builder, an
  // onDestroy of the old scene) it would free the objects of code still running, so there it
  // throws std::logic_error, which the engine contains like any error of that call.
  void load(Builder builder);
  void reload();
  // The reload for code inside a frame (a restart button's click): it happens after the frame's
  // last phase, so no hook or handler still running can lose its objects under it.
  void requestReload() { reloadRequested_ = true; }
  bool takeReloadRequest() { return std::exchange(reloadRequested_, false); }
  uint64_t loadCount() const { return loads_; }  // loads so far; tests read it

  Object& createObject(std::string name, Transform* parent = nullptr);
  Object& instantiate(const Template& tmpl, Transform* parent = nullptr);
  Object& instantiate(const Template& tmpl, vec3 position, quat rotation,
                      Transform* parent = nullptr);

  // Takes effect at the end of the frame; until then the object is still there.
  void destroy(Object& object);
  void destroy(Component& component);

  // The first component of type T on an active object, in creation order.
  template <class T>
  T* findFirst() const {
    for (const Indexed& m : index<T>().members)
      if (m.component->alive() && m.component->object().activeInHierarchy())
        return static_cast<T*>(m.cast);
    return nullptr;
  }
  template <class T>
  std::vector<T*> findAll(bool includeInactive = false) const {
    std::vector<T*> out;
    forEach<T>([&](T& t) { out.push_back(&t); }, includeInactive);
    return out;
  }
  // findAll without the list. By index over the count taken first: components that `visit`
  // adds are not visited.
  template <class T, class F>
  void forEach(F&& visit, bool includeInactive = false) const {
    const std::vector<Indexed>& members = index<T>().members;
    for (size_t i = 0, count = members.size(); i < count && i < members.size(); ++i) {
      const Indexed m = members[i];
      if (m.component->alive() && (includeInactive || m.component->object().activeInHierarchy()))
        visit(*static_cast<T*>(m.cast));
    }
  }
  Object* findObject(std::string_view name, bool includeInactive = false) const;

  const ObjectList& roots() const { return roots_; }
  // Counts changes of what the scene holds and shows: objects and components added or
  // destroyed, objects activated, deactivated or re-parented, components enabled or disabled.
  // Whoever caches an answer about the scene compares it to tell when to ask again.
  uint64_t changes() const { return changes_; }
  bool building() const { return batchDepth_ > 0; }

  // Frame phases, run by the engine, between frameBegins() and frameEnds().
  void frameBegins() { inFrame_ = true; }
  void frameEnds() { inFrame_ = false; }
  void runStartHooks();
  void runFixedUpdates();
  void runUpdates();
  void runLateUpdates();
  void flushDestroyed();
  // Messages to every awake component on an active object.
  void sendApplicationFocus(bool focused);
  void sendApplicationQuit();
  void sendTriggerEnter(Object& target, Collider& other);
  void sendTriggerExit(Object& target, Collider& other);
  void sendAnimationEvent(Object& target, const std::string& event);

 private:
  friend class Object;
  friend class Component;
  friend class Transform;

  SceneMemory& memory() const { return *memory_; }
  void beginBatch() { ++batchDepth_; }
  void endBatch();
  // Runs the template's builder on its fresh root, containing what it throws.
  void buildTemplate(const Template& tmpl, Object& root);
  template <class F>
  void sendToObject(Object& target, F&& deliver);
  void attach(Object& object, std::shared_ptr<Component> component, const void* classKey);
  void activeChanged(Object& object, bool wasActive);
  void enabledChanged(Component& component);
  void reparent(Object& object, Object* parent, bool worldPositionStays);
  void wake(Object& object);
  void sleep(Object& object);
  void wakeComponent(Component& c);
  void sleepComponent(Component& c);
  void destroyNow(Object& object, bool detach);
  void destroyComponentNow(Component& component);
  void unloadAll();
  void assignBuilderIds();
  // A component that has woken (enabled on an active object) and not yet started waits in the
  // start list; a started one is in the list of every per-frame hook until its default of the
  // hook runs once (it does not override it). All four lists keep creation order, so the hooks
  // run in it, and a frame walks only what can run.
  void queueStart(Component& c);
  void listStarted(Component& c);
  void runHook(std::vector<Component*>& list, uint8_t skip, const char* hook,
               void (Component::*call)());

  // The components of one looked-up type (any class a component may derive from), in creation
  // order. An index is built on the first look-up of its type and kept up to date from then on,
  // so finding components never walks the whole scene with a cast per component.
  struct Indexed {
    Component* component;
    void* cast;  // the component as the index's type
  };
  struct TypeIndex {
    const void* key;
    void* (*cast)(Component&);  // null when the component is not of the type
    std::vector<Indexed> members;
  };
  template <class T>
  const TypeIndex& index() const {
    for (const TypeIndex& i : indexes_)
      if (i.key == &kTypeKey<T>) return i;
    return buildIndex(&kTypeKey<T>, [](Component& c) -> void* {
      return static_cast<void*>(detail::componentAs<T>(c));
    });
  }
  const TypeIndex& buildIndex(const void* key, void* (*cast)(Component&)) const;

  void componentStopped(Component& c);
  // Marks the component Destroyed, tells the listeners and lists it for the flush's removal.
  void componentDestroyed(Component& c);

  Engine& engine_;
  RefTable* refs_;  // one of its owners; every object and component is another
  // Where objects, components and their lists live; one of its owners, as every allocator on
  // it is.
  SceneMemory* memory_;
  // Each component class's record, by its key; the scene owns one share of each.
  std::unordered_map<const void*, ComponentClass*> classes_;
  std::vector<SceneListener*> listeners_;
  Builder builder_;
  uint64_t loads_ = 0;
  ObjectList roots_;
  std::vector<std::shared_ptr<Component>> components_;  // creation order
  std::vector<Component*> unstarted_, fixedUpdaters_, updaters_, lateUpdaters_;
  uint64_t nextSerial_ = 1;  // 0 is no component (the physics bodies' "no collider")
  mutable std::deque<TypeIndex> indexes_;  // grown by const look-ups; each stays where it is
  std::vector<std::shared_ptr<Object>> batchObjects_;
  std::vector<std::shared_ptr<Object>> destroyQueue_;
  std::vector<std::shared_ptr<Component>> destroyComponentQueue_;
  std::vector<uint64_t> removed_;  // serials of the components destroyed since the last flush
  // Copies of what a walk visits (a hook may add components or children, or re-enter the walk),
  // one list per nesting depth, kept so that walks allocate nothing once they have grown; each
  // list stays where it is.
  template <class T>
  class Scratch {
   public:
    class Lease {
     public:
      explicit Lease(Scratch& s) : s_(s), list_(s.take()) {}
      ~Lease() {
        list_.clear();
        --s_.depth_;
      }
      Lease(const Lease&) = delete;
      Lease& operator=(const Lease&) = delete;
      std::vector<T>& list() { return list_; }

     private:
      Scratch& s_;
      std::vector<T>& list_;
    };

   private:
    std::vector<T>& take() {
      if (depth_ == lists_.size()) lists_.emplace_back();
      return lists_[depth_++];
    }
    std::deque<std::vector<T>> lists_;
    size_t depth_ = 0;
  };
  // Message receivers, woken, slept, destroyed.
  Scratch<std::shared_ptr<Component>> componentScratch_;
  // Children walked, a finished batch and its roots, destroyed objects.
  Scratch<std::shared_ptr<Object>> childScratch_;
  uint64_t changes_ = 0;
  int batchDepth_ = 0;
  bool loading_ = false;    // the builder runs: its objects get builder identifiers
  bool changing_ = false;   // a load or the teardown is under way
  bool inFrame_ = false;
  bool reloadRequested_ = false;
  int nextRuntimeId_ = -1;
};

}  // namespace engine
