#pragma once
// State that the layers above keep one of per engine (the game's events, its remembered
// managers): made on first use and dropped with the engine, after the scene, so that two
// engines in one process share nothing. Reached as Engine::local<T>() or Scene::locals().
#include <memory>
#include <typeindex>
#include <unordered_map>

namespace engine {

class Locals {
 public:
  template <class T>
  T& get() {
    std::shared_ptr<void>& slot = slots_[std::type_index(typeid(T))];
    if (!slot) slot = std::make_shared<T>();
    return *static_cast<T*>(slot.get());
  }

 private:
  std::unordered_map<std::type_index, std::shared_ptr<void>> slots_;
};

}  // namespace engine
