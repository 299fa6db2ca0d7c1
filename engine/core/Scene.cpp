#include "engine/core/Scene.h"

#include <algorithm>
#include <cassert>
#include <stdexcept>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

Locals& Scene::locals() const { return engine_.locals(); }

void Scene::componentStopped(Component& c) {
  for (SceneListener* listener : listeners_) listener->componentStopped(c);
}

void Scene::componentDestroyed(Component& c) {
  c.moveTo(Component::Life::Destroyed);
  removed_.push_back(c.serial_);
  for (SceneListener* listener : listeners_) listener->componentDestroyed(c);
}

Scene::Scene(Engine& engine)
    : engine_(engine),
      refs_(RefTable::make()),
      memory_(SceneMemory::make()),
      roots_(ObjectList::allocator_type(*memory_)) {}

Scene::~Scene() {
  changing_ = true;
  unloadAll();
  for (auto& [key, record] : classes_) record->release();
  refs_->release();
  memory_->release();
}

// ---- building ---------------------------------------------------------------------------

void Scene::load(Builder builder) {
  if (inFrame_ || changing_ || building())
    throw std::logic_error(
        "the scene cannot load from inside a frame, a build or a load: use requestReload()");
  changing_ = true;
  struct Changed {
    bool& changing;
    ~Changed() { changing = false; }
  } changed{changing_};
  unloadAll();
  builder_ = std::move(builder);
  ++loads_;
  loading_ = true;
  beginBatch();
  if (builder_) contain(nullptr, "scene builder", [&] { builder_(*this); });
  assignBuilderIds();
  loading_ = false;
  endBatch();
}

void Scene::reload() {
  Builder builder = builder_;
  load(std::move(builder));
}

Object& Scene::createObject(std::string name, Transform* parent) {
  ++changes_;
  auto object = std::allocate_shared<Object>(SceneAllocator<Object>(*memory_), *this,
                                             std::move(name));
  object->refSlot_.assign(*refs_);
  if (!loading_) object->id_ = nextRuntimeId_--;
  if (parent) {
    object->transform_.parent_ = &parent->object();
    parent->children_.push_back(object);
  } else {
    roots_.push_back(object);
  }
  object->refreshActiveInHierarchy();
  if (building()) {
    object->life_ = Object::Life::Building;  // born so: its hooks wait for the build's end
    batchObjects_.push_back(object);
  }
  return *object;
}

Object& Scene::instantiate(const Template& tmpl, Transform* parent) {
  beginBatch();
  Object& root = createObject(tmpl.name, parent);
  buildTemplate(tmpl, root);
  endBatch();
  return root;
}

Object& Scene::instantiate(const Template& tmpl, vec3 position, quat rotation,
                           Transform* parent) {
  beginBatch();
  Object& root = createObject(tmpl.name, parent);
  buildTemplate(tmpl, root);
  root.transform().setPosition(position);
  root.transform().setRotation(rotation);
  endBatch();
  return root;
}

void Scene::buildTemplate(const Template& tmpl, Object& root) {
  if (tmpl.build)
    contain(nullptr, [&] { return "template " + tmpl.name; }, [&] { tmpl.build(root); });
}

void Scene::endBatch() {
  assert(batchDepth_ > 0 && "a build ended that never began");
  if (--batchDepth_ > 0) return;
  // Wake the batch in tree order: every batch root (an object whose parent was not built in
  // this batch) with its subtree, in the order the roots were created. Every object built in
  // the batch is still Building, and only those are, until the roots are known.
  Scratch<std::shared_ptr<Object>>::Lease built(childScratch_);
  built.list().swap(batchObjects_);
  Scratch<std::shared_ptr<Object>>::Lease roots(childScratch_);
  for (auto& o : built.list()) {
    const Transform* parent = o->transform().parent();
    if (!parent || parent->object().life_ != Object::Life::Building) roots.list().push_back(o);
  }
  for (auto& o : built.list())
    if (o->life_ == Object::Life::Building) o->moveTo(Object::Life::Live);
  for (auto& o : roots.list())
    if (o->alive() && o->activeInHierarchy()) wake(*o);
}

// FNV-1a of the object's place in the scene: names from the root down, with the index among
// same-named siblings where names repeat. Stable across runs and across builds that keep names.
namespace {
// "Slot" for a unique name, "Slot[2]" for the third of several siblings named so.
std::vector<std::string> placeNames(const ObjectList& siblings) {
  std::unordered_map<std::string_view, size_t> total, seen;
  for (auto& o : siblings) ++total[o->name()];
  std::vector<std::string> places;
  places.reserve(siblings.size());
  for (auto& o : siblings) {
    std::string place = o->name();
    size_t index = seen[o->name()]++;
    if (total[o->name()] > 1) {
      place.append("[");
      place.append(std::to_string(index));
      place.append("]");
    }
    places.push_back(std::move(place));
  }
  return places;
}
}  // namespace

void Scene::assignBuilderIds() {
  std::unordered_set<int> taken;
  std::function<void(Object&, const std::string&)> visit = [&](Object& o, const std::string& path) {
    uint32_t h = 2166136261u;
    for (unsigned char ch : path) h = (h ^ ch) * 16777619u;
    int id = int(h & 0x7fffffffu);
    while (id == 0 || !taken.insert(id).second) id = (id % 0x7ffffffe) + 1;
    o.id_ = id;
    const auto& children = o.transform().children();
    std::vector<std::string> places = placeNames(children);
    for (size_t i = 0; i < children.size(); ++i) visit(*children[i], path + "/" + places[i]);
  };
  std::vector<std::string> places = placeNames(roots_);
  for (size_t i = 0; i < roots_.size(); ++i) visit(*roots_[i], places[i]);
}

void Scene::attach(Object& object, std::shared_ptr<Component> component, const void* classKey) {
  ++changes_;
  component->serial_ = nextSerial_++;
  component->refSlot_.assign(*refs_);
  ComponentClass*& record = classes_[classKey];
  if (!record) record = ComponentClass::make();
  record->retain();
  component->class_ = record;
  components_.push_back(component);
  for (TypeIndex& i : indexes_)
    if (void* cast = i.cast(*component)) i.members.push_back({component.get(), cast});
  // On an object of an unfinished build the hooks wait for the build; elsewhere they run now.
  if (object.life_ == Object::Life::Live && object.activeInHierarchy())
    wakeComponent(*component);
}

// ---- activation ---------------------------------------------------------------------------

void Scene::wakeComponent(Component& c) {
  if (!c.alive() || !c.object().activeInHierarchy()) return;
  if (c.life_ == Component::Life::Created) {
    c.moveTo(Component::Life::Awake);
    contain(&c, "awake", [&] { c.awake(); });
  }
  if (c.enabled_ && !c.enabledCalled() && c.alive() && c.object().activeInHierarchy()) {
    c.moveTo(c.started() ? Component::Life::Running : Component::Life::Enabled);
    queueStart(c);
    contain(&c, "onEnable", [&] { c.onEnable(); });
  }
}

void Scene::sleepComponent(Component& c) {
  if (c.enabledCalled()) {
    c.moveTo(c.started() ? Component::Life::Paused : Component::Life::Awake);
    contain(&c, "onDisable", [&] { c.onDisable(); });
  }
}

void Scene::wake(Object& object) {
  auto keep = object.shared_from_this();
  // Copies: a hook may add components or children while we walk.
  {
    Scratch<std::shared_ptr<Component>>::Lease components(componentScratch_);
    components.list().assign(object.components_.begin(), object.components_.end());
    for (auto& c : components.list()) wakeComponent(*c);
  }
  Scratch<std::shared_ptr<Object>>::Lease children(childScratch_);
  children.list().assign(object.transform().children().begin(),
                         object.transform().children().end());
  for (auto& child : children.list())
    if (child->activeSelf_ && child->alive()) wake(*child);
}

void Scene::sleep(Object& object) {
  auto keep = object.shared_from_this();
  {
    Scratch<std::shared_ptr<Component>>::Lease components(componentScratch_);
    components.list().assign(object.components_.begin(), object.components_.end());
    for (auto& c : components.list()) {
      sleepComponent(*c);
      componentStopped(*c);
    }
  }
  Scratch<std::shared_ptr<Object>>::Lease children(childScratch_);
  children.list().assign(object.transform().children().begin(),
                         object.transform().children().end());
  for (auto& child : children.list())
    if (child->activeSelf_) sleep(*child);
}

void Scene::activeChanged(Object& object, bool wasActive) {
  ++changes_;
  bool now = object.activeInHierarchy();
  if (wasActive == now || object.life_ == Object::Life::Building) return;
  if (now)
    wake(object);
  else
    sleep(object);
}

void Scene::enabledChanged(Component& c) {
  ++changes_;
  if (c.object().life_ == Object::Life::Building || !c.alive() ||
      !c.object().activeInHierarchy())
    return;
  if (c.enabled_)
    wakeComponent(c);
  else
    sleepComponent(c);
}

void Scene::reparent(Object& object, Object* parent, bool worldPositionStays) {
  auto self = object.shared_from_this();
  Transform& t = object.transform();
  if (parent && parent->transform().isChildOf(t)) return;  // would make a cycle
  const glm::mat4 world = t.localToWorld();
  bool wasActive = object.activeInHierarchy();
  ++changes_;
  object.countSubtreeChange();  // the parents it leaves
  auto& from = t.parent() ? t.parent()->children_ : roots_;
  from.erase(std::remove(from.begin(), from.end(), self), from.end());
  if (parent) {
    t.parent_ = parent;
    parent->transform().children_.push_back(self);
  } else {
    t.parent_ = nullptr;
    roots_.push_back(self);
  }
  t.moved();
  object.countSubtreeChange();  // the parents it joins
  object.refreshActiveInHierarchy();
  if (worldPositionStays) t.setLocalToWorld(world);
  activeChanged(object, wasActive);
}

// ---- destruction --------------------------------------------------------------------------

void Scene::destroy(Object& object) {
  if (object.destroyPending_ || !object.alive()) return;
  object.destroyPending_ = true;
  destroyQueue_.push_back(object.shared_from_this());
}

void Scene::destroy(Component& component) {
  if (component.destroyPending_ || component.destroyed()) return;
  component.destroyPending_ = true;
  destroyComponentQueue_.push_back(component.shared_from_this());
}

// With `detach` false the caller empties the list that holds the object, so destroying a wide
// tree or the whole scene stays linear.
void Scene::destroyNow(Object& object, bool detach) {
  if (!object.alive()) return;
  ++changes_;
  auto self = object.shared_from_this();
  if (object.activeInHierarchy()) sleep(object);
  // Children first, so that a parent's onDestroy still sees a consistent tree above it.
  {
    Scratch<std::shared_ptr<Object>>::Lease children(childScratch_);
    children.list().assign(object.transform().children_.begin(),
                           object.transform().children_.end());
    for (auto& child : children.list()) destroyNow(*child, false);
  }
  // By index, each held while its hooks run: an onDestroy hook may add components to the
  // object, and those go with it too.
  for (size_t i = 0; i < object.components_.size(); ++i) {
    std::shared_ptr<Component> c = object.components_[i];
    componentStopped(*c);
    if (c->destroyed()) continue;
    if (c->awoken()) contain(c.get(), "onDestroy", [&] { c->onDestroy(); });
    componentDestroyed(*c);
  }
  object.moveTo(Object::Life::Destroyed);
  object.countSubtreeChange();  // still below its parents here
  for (SceneListener* listener : listeners_) listener->objectDestroyed(object);
  Transform& t = object.transform();
  if (detach) {
    auto& from = t.parent() ? t.parent()->children_ : roots_;
    from.erase(std::remove(from.begin(), from.end(), self), from.end());
  }
  t.parent_ = nullptr;
  t.moved();
  object.refreshActiveInHierarchy();
  // Break the object <-> component cycle; components still referenced elsewhere keep the
  // object's memory alive through their own pointer.
  object.components_.clear();
  t.children_.clear();
}

void Scene::destroyComponentNow(Component& c) {
  if (c.destroyed()) return;
  ++changes_;
  auto keep = c.shared_from_this();
  sleepComponent(c);
  componentStopped(c);
  if (c.awoken()) contain(&c, "onDestroy", [&] { c.onDestroy(); });
  componentDestroyed(c);
  auto& list = c.object().components_;
  list.erase(std::remove(list.begin(), list.end(), keep), list.end());
}

namespace {
// Takes the components of `serials` (ascending) out of a list kept in creation order: each is
// found by its serial and the rest close up in one pass, so no other entry is read; a frame that
// destroys a few components of a big scene pays for those few, not for the scene.
template <class Entry, class SerialOf>
void removeSerials(std::vector<Entry>& list, const std::vector<uint64_t>& serials,
                   SerialOf serialOf) {
  auto read = list.begin(), write = list.begin();
  bool removed = false;
  for (uint64_t serial : serials) {
    auto at = std::lower_bound(read, list.end(), serial, [&](const Entry& e, uint64_t s) {
      return serialOf(e) < s;
    });
    if (at == list.end()) break;
    if (serialOf(*at) != serial) continue;
    write = removed ? std::move(read, at, write) : at;
    removed = true;
    read = at + 1;
  }
  if (!removed) return;
  list.erase(std::move(read, list.end(), write), list.end());
}
}  // namespace

void Scene::flushDestroyed() {
  // onDestroy may destroy more; keep going until nothing is queued.
  while (!destroyQueue_.empty() || !destroyComponentQueue_.empty()) {
    // Through the walks' lists, which keep their room, so that the queues keep theirs.
    {
      Scratch<std::shared_ptr<Object>>::Lease objects(childScratch_);
      objects.list().swap(destroyQueue_);
      for (auto& o : objects.list()) destroyNow(*o, true);
    }
    Scratch<std::shared_ptr<Component>>::Lease components(componentScratch_);
    components.list().swap(destroyComponentQueue_);
    for (auto& c : components.list()) destroyComponentNow(*c);
  }
  if (removed_.empty()) return;
  std::sort(removed_.begin(), removed_.end());
  // The indexes first: the list below may hold a component's last reference.
  for (TypeIndex& i : indexes_)
    removeSerials(i.members, removed_, [](const Indexed& m) { return m.component->serial_; });
  for (auto* list : {&unstarted_, &fixedUpdaters_, &updaters_, &lateUpdaters_})
    removeSerials(*list, removed_, [](const Component* c) { return c->serial_; });
  removeSerials(components_, removed_, [](const auto& c) { return c->serial_; });
  removed_.clear();
}

const Scene::TypeIndex& Scene::buildIndex(const void* key, void* (*cast)(Component&)) const {
  TypeIndex& made = indexes_.emplace_back(TypeIndex{key, cast, {}});
  for (auto& c : components_)
    if (void* as = cast(*c)) made.members.push_back({c.get(), as});
  return made;
}

void Scene::unloadAll() {
  auto roots = roots_;
  for (auto& r : roots) destroyNow(*r, false);
  roots_.clear();
  flushDestroyed();  // whatever their onDestroy hooks destroyed in turn
  for (TypeIndex& i : indexes_) i.members.clear();
  for (auto* list : {&unstarted_, &fixedUpdaters_, &updaters_, &lateUpdaters_}) list->clear();
  components_.clear();
}

// ---- per-frame phases ---------------------------------------------------------------------

Object* Scene::findObject(std::string_view name, bool includeInactive) const {
  std::function<Object*(Object&)> visit = [&](Object& o) -> Object* {
    if (!includeInactive && !o.activeInHierarchy()) return nullptr;
    if (o.name() == name && o.alive()) return &o;
    for (auto& child : o.transform().children())
      if (Object* found = visit(*child)) return found;
    return nullptr;
  };
  for (auto& r : roots_)
    if (Object* found = visit(*r)) return found;
  return nullptr;
}

namespace {
// Where a component of this serial belongs in a list kept in creation order.
std::vector<Component*>::iterator after(std::vector<Component*>& list, uint64_t serial) {
  return std::upper_bound(list.begin(), list.end(), serial,
                          [](uint64_t s, const Component* c) { return s < c->serial(); });
}
void insertInOrder(std::vector<Component*>& list, Component& c) {
  if (list.empty() || list.back()->serial() < c.serial()) list.push_back(&c);
  else list.insert(after(list, c.serial()), &c);
}
}  // namespace

void Scene::queueStart(Component& c) {
  if (c.started() || c.awaitingStart_) return;
  c.awaitingStart_ = true;
  insertInOrder(unstarted_, c);
}

void Scene::listStarted(Component& c) {
  insertInOrder(fixedUpdaters_, c);
  insertInOrder(updaters_, c);
  insertInOrder(lateUpdaters_, c);
}

// In creation order. Components created during the walk start next frame; older ones woken by a
// start hook start in this walk when they come after it, as in one walk over all components.
void Scene::runStartHooks() {
  const uint64_t bound = nextSerial_;
  size_t i = 0;
  while (i < unstarted_.size()) {
    Component* c = unstarted_[i];
    if (c->serial_ >= bound) break;
    if (c->life_ != Component::Life::Enabled || !c->isActiveAndEnabled()) {
      ++i;
      continue;
    }
    c->moveTo(Component::Life::Running);
    listStarted(*c);
    const uint64_t at = c->serial_;
    contain(c, "start", [&] { c->start(); });
    i = size_t(after(unstarted_, at) - unstarted_.begin());  // the hook may have queued more
  }
  // What started, died or went to sleep leaves the list; waking queues it again.
  std::erase_if(unstarted_, [](Component* c) {
    const bool waits = c->life_ == Component::Life::Enabled && c->isActiveAndEnabled();
    if (!waits) c->awaitingStart_ = false;
    return !waits;
  });
}

// By index over the count taken first. Components join these lists in the start phase and leave
// them in the destruction phase only (the scene cannot load inside a frame), so the walk sees
// the list it began with; the size check stays as the guard of a checked index.
void Scene::runHook(std::vector<Component*>& list, uint8_t skip, const char* hook,
                    void (Component::*call)()) {
  bool skipped = false;
  const size_t count = list.size();
  for (size_t i = 0; i < count && i < list.size(); ++i) {
    Component* c = list[i];
    if (c->destroyed() || !c->enabled_ || !c->object().activeInHierarchy()) continue;
    // The hook's name is measured only if the call fails.
    contain(c, [hook] { return std::string_view(hook); }, [&] { (c->*call)(); });
    if (i < list.size() && (c->skipsHooks_ & skip)) skipped = true;
  }
  if (skipped) std::erase_if(list, [skip](const Component* c) { return c->skipsHooks_ & skip; });
}

void Scene::runFixedUpdates() {
  runHook(fixedUpdaters_, Component::kSkipsFixedUpdate, "fixedUpdate", &Component::fixedUpdate);
}
void Scene::runUpdates() {
  runHook(updaters_, Component::kSkipsUpdate, "update", &Component::update);
}
void Scene::runLateUpdates() {
  runHook(lateUpdaters_, Component::kSkipsLateUpdate, "lateUpdate", &Component::lateUpdate);
}

void Scene::sendApplicationFocus(bool focused) {
  auto all = components_;
  for (auto& c : all)
    if (c->awoken() && c->alive() && c->object().activeInHierarchy())
      contain(c.get(), "onApplicationFocus", [&] { c->onApplicationFocus(focused); });
}

void Scene::sendApplicationQuit() {
  auto all = components_;
  for (auto& c : all)
    if (c->awoken() && c->alive())
      contain(c.get(), "onApplicationQuit", [&] { c->onApplicationQuit(); });
}

// Trigger and animation messages reach disabled components too (they may enable themselves in
// response), but only on an active, living object. The receivers are copied first: a handler
// may add or destroy components.
template <class F>
void Scene::sendToObject(Object& target, F&& deliver) {
  if (!target.alive() || !target.activeInHierarchy()) return;
  Scratch<std::shared_ptr<Component>>::Lease receivers(componentScratch_);
  receivers.list().assign(target.components_.begin(), target.components_.end());
  for (auto& c : receivers.list())
    if (c->awoken() && c->alive()) deliver(*c);
}

void Scene::sendTriggerEnter(Object& target, Collider& other) {
  sendToObject(target, [&](Component& c) {
    contain(&c, "onTriggerEnter", [&] { c.onTriggerEnter(other); });
  });
}

void Scene::sendTriggerExit(Object& target, Collider& other) {
  sendToObject(target, [&](Component& c) {
    contain(&c, "onTriggerExit", [&] { c.onTriggerExit(other); });
  });
}

void Scene::sendAnimationEvent(Object& target, const std::string& event) {
  sendToObject(target, [&](Component& c) {
    contain(&c, [&] { return "animation event " + event; }, [&] { c.onAnimationEvent(event); });
  });
}

}  // namespace engine
