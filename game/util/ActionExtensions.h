#pragma once
// Subscriptions that only call back while a condition holds: SubWith adds to an event a wrapper
// that evaluates `condition` at each firing (never at subscription) and calls `callBackAction`
// when it yields true; UnSubWith removes the wrapper added for the same callback and condition,
// and leaves the event alone when there is none.
//
// To be found again, a callback needs an identity, as a delegate has: Callback is made from a
// function or from an object and one of its member functions, and two made from the same compare
// equal. The wrapper lives in the event it was added to, under a key made of the pair's
// identities, and goes with that event.
#include <array>
#include <cstring>
#include <functional>
#include <type_traits>

#include "engine/core/Event.h"

namespace game {

template <class Signature>
class Callback;

template <class R, class... Args>
class Callback<R(Args...)> {
 public:
  using Key = std::array<unsigned char, 32>;

  Callback() = default;
  Callback(std::nullptr_t) {}
  Callback(R (*function)(Args...)) {
    if (!function) return;
    call_ = function;
    key_ = makeKey(static_cast<const void*>(nullptr), function);
  }
  template <class T>
  Callback(T* target, R (T::*method)(Args...))
      : call_([target, method](Args... args) -> R { return (target->*method)(args...); }),
        key_(makeKey(target, method)) {}
  template <class T>
  Callback(const T* target, R (T::*method)(Args...) const)
      : call_([target, method](Args... args) -> R { return (target->*method)(args...); }),
        key_(makeKey(target, method)) {}

  explicit operator bool() const { return bool(call_); }
  R operator()(Args... args) const { return call_(args...); }
  const Key& key() const { return key_; }
  bool operator==(const Callback& other) const { return key_ == other.key_; }

 private:
  template <class T, class M>
  static Key makeKey(T* target, M method) {
    static_assert(sizeof(T*) + sizeof(M) <= sizeof(Key));
    Key key{};
    std::memcpy(key.data(), &target, sizeof(T*));
    std::memcpy(key.data() + sizeof(T*), &method, sizeof(M));
    return key;
  }

  std::function<R(Args...)> call_;
  Key key_{};
};

namespace ActionExtensions {

namespace detail {

// The wrapper the event calls. A condition that takes the event's argument gets it; an empty
// condition counts as not met.
template <class Condition, class... Args>
struct ConditionalCall {
  Callback<void(Args...)> callBack;
  Condition condition;
  void fire(Args... args) const {
    if (!condition) return;
    bool met;
    if constexpr (std::is_same_v<Condition, Callback<bool()>>)
      met = condition();
    else
      met = condition(args...);
    if (met && callBack) callBack(args...);
  }
};

// The kind of condition is part of the key: the same bytes could name a predicate with or
// without the event's argument.
template <class Condition, class... Args>
engine::HandlerKey keyOf(const Callback<void(Args...)>& callBack, const Condition& condition) {
  const bool takesArgument = !std::is_same_v<Condition, Callback<bool()>>;
  return engine::HandlerKey::of(callBack.key(), condition.key(), takesArgument);
}

template <class Condition, class... Args>
void sub(engine::Event<Args...>& targetAction, const Callback<void(Args...)>& callBackAction,
         const Condition& condition) {
  targetAction.subscribe(
      keyOf(callBackAction, condition),
      [wrapper = ConditionalCall<Condition, Args...>{callBackAction, condition}](Args... args) {
        wrapper.fire(args...);
      });
}

template <class Condition, class... Args>
void unsub(engine::Event<Args...>& targetAction, const Callback<void(Args...)>& callBackAction,
           const Condition& condition) {
  targetAction.unsubscribe(keyOf(callBackAction, condition));
}

}  // namespace detail

inline void SubWith(engine::Event<>& targetAction, Callback<void()> callBackAction,
                    Callback<bool()> condition) {
  detail::sub(targetAction, callBackAction, condition);
}
template <class T>
void SubWith(engine::Event<T>& targetAction, Callback<void(T)> callBackAction,
             Callback<bool()> condition) {
  detail::sub(targetAction, callBackAction, condition);
}
template <class T>
void SubWith(engine::Event<T>& targetAction, Callback<void(T)> callBackAction,
             Callback<bool(T)> condition) {
  detail::sub(targetAction, callBackAction, condition);
}

inline void UnSubWith(engine::Event<>& targetAction, Callback<void()> callBackAction,
                      Callback<bool()> condition) {
  detail::unsub(targetAction, callBackAction, condition);
}
template <class T>
void UnSubWith(engine::Event<T>& targetAction, Callback<void(T)> callBackAction,
               Callback<bool()> condition) {
  detail::unsub(targetAction, callBackAction, condition);
}
template <class T>
void UnSubWith(engine::Event<T>& targetAction, Callback<void(T)> callBackAction,
               Callback<bool(T)> condition) {
  detail::unsub(targetAction, callBackAction, condition);
}

}  // namespace ActionExtensions
}  // namespace game
