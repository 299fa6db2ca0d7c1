#pragma once
// What the exact class of a component (the one addComponent made) converts to, learnt on the
// first look-up of each type and kept: finding a component by type compares keys where a
// dynamic_cast would walk the class tree and compare type names. The answer and its pointer
// offset are the same for every component of the class, whose layout is fixed.
//
// One record per class and scene, owned without atomics by the scene and by every component of
// the class, which may outlive the scene.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Component;

// Its address names T.
template <class T>
inline constexpr char kTypeKey = 0;

class ComponentClass {
 public:
  // A record with one owner, the caller.
  static ComponentClass* make() { return new ComponentClass; }
  ComponentClass(const ComponentClass&) = delete;
  ComponentClass& operator=(const ComponentClass&) = delete;

  void retain() { ++owners_; }
  void release() {
    if (--owners_ == 0) delete this;
  }

  // `component`, of this class, as the type `type` names, or null; `cast` answers the first
  // time for the class.
  void* cast(Component& component, const void* type, void* (*cast)(Component&)) {
    char* base = reinterpret_cast<char*>(&component);
    for (const Known& k : known_)
      if (k.type == type) return k.offset == kNot ? nullptr : base + k.offset;
    void* as = cast(component);
    known_.push_back({type, as ? static_cast<char*>(as) - base : kNot});
    return as;
  }

 private:
  ComponentClass() = default;
  ~ComponentClass() = default;

  static constexpr std::ptrdiff_t kNot = PTRDIFF_MIN;
  struct Known {
    const void* type;
    std::ptrdiff_t offset;  // from the component to the type's part of it, or kNot
  };
  std::vector<Known> known_;  // a handful per class: the types it was looked up as
  uint32_t owners_ = 1;
};

}  // namespace engine
