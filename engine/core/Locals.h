#pragma once
// State that the layers above keep one of per engine (the game's events, its remembered
// managers): made on first use and dropped with the engine, after the scene, so that two
// engines in one process share nothing. Reached as Engine::local<T>() or Scene::locals().
//
// The managers are looked up several times a frame per figure, so a look-up is a few
// instructions: each type's key is the address of its type key (ComponentClass.h), found by open
// addressing in a table kept at most half full (a type's name would be hashed byte by byte).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/ComponentClass.h"

namespace engine {

class Locals {
 public:
  template <class T>
  T& get() {
    const void* key = &kTypeKey<T>;
    if (void* found = find(key)) return *static_cast<T*>(found);
    std::shared_ptr<void> made = std::make_shared<T>();
    T& local = *static_cast<T*>(made.get());
    insert(key, std::move(made));
    return local;
  }

 private:
  struct Slot {
    const void* key = nullptr;
    std::shared_ptr<void> value;
  };

  size_t home(const void* key) const {
    // Fibonacci hashing: the keys lie close together in memory, and the multiplication spreads
    // the low bits in which their addresses differ over the bits kept.
    return size_t((uint64_t(uintptr_t(key)) * 0x9E3779B97F4A7C15ull) >> 32) & (slots_.size() - 1);
  }
  void* find(const void* key) const {
    if (slots_.empty()) return nullptr;
    for (size_t i = home(key);; i = (i + 1) & (slots_.size() - 1)) {
      if (slots_[i].key == key) return slots_[i].value.get();
      if (!slots_[i].key) return nullptr;
    }
  }
  void insert(const void* key, std::shared_ptr<void> value) {
    if (2 * (used_ + 1) > slots_.size()) {
      const size_t size = slots_.empty() ? 16 : 2 * slots_.size();
      std::vector<Slot> old = std::exchange(slots_, std::vector<Slot>(size));
      for (Slot& slot : old)
        if (slot.key) place(slot.key, std::move(slot.value));
    }
    place(key, std::move(value));
    ++used_;
  }
  void place(const void* key, std::shared_ptr<void> value) {
    size_t i = home(key);
    while (slots_[i].key) i = (i + 1) & (slots_.size() - 1);
    slots_[i] = Slot{key, std::move(value)};
  }

  std::vector<Slot> slots_;  // a power of two long, or empty
  size_t used_ = 0;
};

}  // namespace engine
