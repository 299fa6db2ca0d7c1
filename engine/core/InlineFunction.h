#pragma once
// A callable kept in place: a capture of up to `Capacity` bytes lives inside the object, so the
// callbacks play starts by the hundred (a figure's turns and passes, the earn texts' fades, the
// reward bar's fill) allocate nothing. A larger capture, or one whose move may throw, goes to the
// heap as std::function would put it. Move-only, so a capture need not be copyable.
//
// Like std::function: an empty one, or one made from a null function pointer or an empty
// std::function, reads false and throws std::bad_function_call when called.
#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

template <class Signature, std::size_t Capacity = 80>
class InlineFunction;

template <class R, class... Args, std::size_t Capacity>
class InlineFunction<R(Args...), Capacity> {
 public:
  InlineFunction() noexcept = default;
  InlineFunction(std::nullptr_t) noexcept {}

  template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, InlineFunction> &&
             std::is_invocable_r_v<R, std::decay_t<F>&, Args...>)
  InlineFunction(F&& f) {
    using D = std::decay_t<F>;
    if constexpr (kNullable<D>) {
      if (!f) return;
    }
    if constexpr (kFitsInPlace<D>) {
      ::new (static_cast<void*>(storage_)) D(std::forward<F>(f));
      invoke_ = [](void* at, Args&&... args) -> R {
        return call(*static_cast<D*>(at), std::forward<Args>(args)...);
      };
      manage_ = [](void* at, void* to) noexcept {
        D& self = *static_cast<D*>(at);
        if (to) ::new (to) D(std::move(self));
        self.~D();
      };
    } else {
      ::new (static_cast<void*>(storage_)) D*(new D(std::forward<F>(f)));
      invoke_ = [](void* at, Args&&... args) -> R {
        return call(**static_cast<D**>(at), std::forward<Args>(args)...);
      };
      manage_ = [](void* at, void* to) noexcept {
        D* held = *static_cast<D**>(at);
        if (to) ::new (to) D*(held);
        else delete held;
      };
    }
  }

  InlineFunction(InlineFunction&& other) noexcept { take(other); }
  InlineFunction& operator=(InlineFunction&& other) noexcept {
    if (this != &other) {
      reset();
      take(other);
    }
    return *this;
  }
  InlineFunction& operator=(std::nullptr_t) noexcept {
    reset();
    return *this;
  }
  ~InlineFunction() { reset(); }

  explicit operator bool() const noexcept { return invoke_ != nullptr; }

  R operator()(Args... args) const {
    if (!invoke_) throw std::bad_function_call();
    return invoke_(storage_, std::forward<Args>(args)...);
  }

 private:
  template <class D>
  static constexpr bool kNullable =
      std::is_pointer_v<D> || std::is_member_pointer_v<D> ||
      std::is_same_v<D, std::function<R(Args...)>>;
  template <class D>
  static constexpr bool kFitsInPlace = sizeof(D) <= Capacity &&
                                       alignof(D) <= alignof(std::max_align_t) &&
                                       std::is_nothrow_move_constructible_v<D>;

  // A void callback drops what its callable returns.
  template <class D>
  static R call(D& f, Args&&... args) {
    if constexpr (std::is_void_v<R>) std::invoke(f, std::forward<Args>(args)...);
    else return std::invoke(f, std::forward<Args>(args)...);
  }

  // Emptied before the capture is destroyed, so a destructor that asks finds it empty.
  void reset() noexcept {
    if (!manage_) return;
    auto manage = manage_;
    invoke_ = nullptr;
    manage_ = nullptr;
    manage(storage_, nullptr);
  }
  void take(InlineFunction& other) noexcept {
    if (!other.manage_) return;
    other.manage_(other.storage_, storage_);
    invoke_ = std::exchange(other.invoke_, nullptr);
    manage_ = std::exchange(other.manage_, nullptr);
  }

  // Calls the capture at the first address; moves it from the first to the second address, or
  // destroys it when the second is null.
  R (*invoke_)(void*, Args&&...) = nullptr;
  void (*manage_)(void*, void*) noexcept = nullptr;
  alignas(std::max_align_t) mutable unsigned char storage_[Capacity];
};

}  // namespace engine
