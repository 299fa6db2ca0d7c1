#pragma once
// Ref<T>: a checked, weak reference to a scene object or a component. It reads as empty once its
// target has been destroyed (at the end of the frame that destroyed it), even while a routine
// still keeps the target's memory alive, and once that memory is gone a Ref never matches what
// takes its address. Every use goes through get(), which checks: the target's slot in its
// scene's RefTable, then its life. Nothing is counted on a read, and nothing atomic on a copy.
#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/RefTable.h"

namespace engine {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  // Found through the target's class: Object and Component each name their slot.
  Ref(T* target) {
    if (!target) return;
    const RefSlot& slot = refSlotOf(*target);
    if (!slot.table()) return;  // not taken in by a scene yet
    ptr_ = target;
    table_ = slot.table();
    table_->retain();
    index_ = slot.index();
    generation_ = table_->generation(index_);
  }
  Ref(T& target) : Ref(&target) {}
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& other) : Ref(other.get()) {}

  Ref(const Ref& other)
      : ptr_(other.ptr_), table_(other.table_), index_(other.index_),
        generation_(other.generation_) {
    if (table_) table_->retain();
  }
  Ref(Ref&& other) noexcept
      : ptr_(std::exchange(other.ptr_, nullptr)), table_(std::exchange(other.table_, nullptr)),
        index_(other.index_), generation_(std::exchange(other.generation_, 0)) {}
  Ref& operator=(const Ref& other) {
    Ref copy(other);
    swap(copy);
    return *this;
  }
  Ref& operator=(Ref&& other) noexcept {
    Ref moved(std::move(other));
    swap(moved);
    return *this;
  }
  ~Ref() {
    if (table_) table_->release();
  }

  // The target, or nullptr when it is gone.
  T* get() const {
    return table_ && table_->generation(index_) == generation_ && ptr_->alive() ? ptr_ : nullptr;
  }
  explicit operator bool() const { return get() != nullptr; }
  T* operator->() const { return &checked(); }
  T& operator*() const { return checked(); }

  bool operator==(const Ref& other) const { return get() == other.get(); }
  bool operator==(const T* other) const { return get() == other; }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }

  void reset() { Ref().swap(*this); }

 private:
  void swap(Ref& other) noexcept {
    std::swap(ptr_, other.ptr_);
    std::swap(table_, other.table_);
    std::swap(index_, other.index_);
    std::swap(generation_, other.generation_);
  }
  T& checked() const {
    T* target = get();
    if (!target) throw NullReference("empty reference to " + typeNameOf(typeid(T)));
    return *target;
  }

  T* ptr_ = nullptr;
  RefTable* table_ = nullptr;
  uint32_t index_ = 0;
  uint32_t generation_ = 0;
};

}  // namespace engine
