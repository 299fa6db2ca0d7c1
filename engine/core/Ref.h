#pragma once
// Ref<T>: a checked, weak reference to a scene object or a component. It reads as empty once its
// target has been destroyed (at the end of the frame that destroyed it), even while a routine
// still keeps the target's memory alive. Every use goes through get(), which checks.
#include <memory>
#include <string>
#include <type_traits>

#include "engine/core/Log.h"

namespace engine {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) {
    if (target) ptr_ = std::static_pointer_cast<T>(target->weak_from_this().lock());
  }
  Ref(T& target) : Ref(&target) {}
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& other) : Ref(other.get()) {}

  // The target, or nullptr when it is gone.
  T* get() const {
    auto locked = ptr_.lock();
    return locked && locked->alive() ? locked.get() : nullptr;
  }
  explicit operator bool() const { return get() != nullptr; }
  T* operator->() const { return &checked(); }
  T& operator*() const { return checked(); }

  bool operator==(const Ref& other) const { return get() == other.get(); }
  bool operator==(const T* other) const { return get() == other; }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }

  void reset() { ptr_.reset(); }

 private:
  T& checked() const {
    T* target = get();
    if (!target) throw NullReference("empty reference to " + typeNameOf(typeid(T)));
    return *target;
  }

  std::weak_ptr<T> ptr_;
};

}  // namespace engine
