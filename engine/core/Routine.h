#pragma once
// Resumable routines on C++20 coroutines. A routine is a function returning Routine that uses
// co_await on one of the waits below. Started on a host component it runs at once up to its
// first wait; the engine resumes it in the frame phase its wait names, and stops it when the
// host's object is deactivated or destroyed.
//
// A routine that is a member function keeps its own component's memory alive while it runs, so
// a routine hosted by a long-lived manager may safely outlive the component whose code it runs
// (check alive() or a Ref before touching the scene through it). Lambdas must not be coroutines
// with captures: the capture dies with the lambda; pass what the routine needs as parameters.
#include <array>
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/InlineFunction.h"

namespace engine {

class Component;
class Object;
class Routines;
template <class T>
class Ref;

struct RoutineHandle {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0 is never used, so a default handle names no routine
  explicit operator bool() const { return generation != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

namespace detail {
// The components a frame keeps alive: one or two in nearly every routine, held in place.
class KeptAlive {
 public:
  void add(std::shared_ptr<void> owner);

 private:
  std::array<std::shared_ptr<void>, 2> first_;
  std::vector<std::shared_ptr<void>> more_;
};
void keepAlive(KeptAlive& keep, Component& component);

// Frames of a routine whose first parameter (the host, for a member routine) is a component, or
// a Ref to a component or object still in its scene, come from its engine's frame pool, so
// starting routines in play allocates nothing once the pool has grown; any other frame comes from
// the heap. Both free through freeFrame.
void* allocateFrame(std::size_t size, const Component* host);
void* allocateFrame(std::size_t size, const Object* host);
void freeFrame(void* frame, std::size_t size) noexcept;
// A component class, asked only once the class is complete: a lambda's own closure, the first
// parameter of a routine lambda, is not yet complete inside its body.
template <class T>
concept Complete = requires { sizeof(T); };
template <class T>
concept HostComponent = Complete<T> && std::is_base_of_v<Component, std::remove_cv_t<T>>;
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};
template <class T>
concept HostRef = IsRef<std::remove_cv_t<T>>::value && requires(const T& ref) {
  allocateFrame(std::size_t{}, ref.get());
};
}  // namespace detail

// A routine's frame is freed by the sized form below whichever form made it, as the language
// has it; g++ 12 takes the pair for a mismatch at every routine's end, so the warning is off
// from here on in each file that has routines.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

class Routine {
 public:
  struct promise_type {
    promise_type() = default;
    // Coroutine parameters reach the promise's constructor: components among them (the implicit
    // object of a member routine first) are kept alive for as long as the frame exists.
    template <class First, class... Rest>
    promise_type(First& first, Rest&... rest) {
      keep(first);
      (keep(rest), ...);
    }

    static void* operator new(std::size_t size) {
      return detail::allocateFrame(size, static_cast<const Component*>(nullptr));
    }
    template <class First, class... Rest>
      requires detail::HostComponent<First>
    static void* operator new(std::size_t size, First& first, Rest&...) {
      return detail::allocateFrame(size, &first);
    }
    template <class First, class... Rest>
      requires detail::HostRef<First>
    static void* operator new(std::size_t size, First& first, Rest&...) {
      return detail::allocateFrame(size, first.get());
    }
    static void operator delete(void* frame, std::size_t size) noexcept {
      detail::freeFrame(frame, size);
    }

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    Routines* scheduler = nullptr;
    RoutineHandle self;
    std::exception_ptr error;
    detail::KeptAlive keep_;

   private:
    template <class T>
    void keep(T& value) {
      if constexpr (std::is_base_of_v<Component, std::remove_cv_t<T>>)
        detail::keepAlive(keep_, const_cast<std::remove_cv_t<T>&>(value));
    }
    template <class T>
    void keep(T* value) {
      if constexpr (std::is_base_of_v<Component, std::remove_cv_t<T>>)
        if (value) detail::keepAlive(keep_, const_cast<std::remove_cv_t<T>&>(*value));
    }
  };

  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  // Awaiting a routine starts it on the awaiting routine's host and resumes once it has ended.
  bool await_ready() const noexcept { return !handle_; }
  bool await_suspend(std::coroutine_handle<promise_type> awaiting);
  void await_resume() const noexcept {}

  std::coroutine_handle<promise_type> release() { return std::exchange(handle_, {}); }

 private:
  explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
  std::coroutine_handle<promise_type> handle_;
};

using RoutineFrame = std::coroutine_handle<Routine::promise_type>;

enum class WaitKind : uint8_t {
  None,
  ScaledSeconds,
  RealSeconds,
  NextFrame,
  EndOfFrame,
  PhysicsStep,
  Until,
  Child
};

// The waits. Each registers with the scheduler and keeps nothing that must outlive the frame.
struct WaitSeconds {
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(RoutineFrame h) const;
  void await_resume() const noexcept {}
};
struct WaitRealSeconds {
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(RoutineFrame h) const;
  void await_resume() const noexcept {}
};
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(RoutineFrame h) const;
  void await_resume() const noexcept {}
};
struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(RoutineFrame h) const;
  void await_resume() const noexcept {}
};
struct NextPhysicsStep {
  bool await_ready() const noexcept { return false; }
  void await_suspend(RoutineFrame h) const;
  void await_resume() const noexcept {}
};
// Checked once per frame (phase 5); resumes on the first frame the predicate holds. A predicate
// that captures a few Refs is kept in place. Await a named one when the predicate owns what it
// captures (a string, a shared_ptr): g++ 12 destroys such a capture twice when the wait is a
// temporary in the co_await expression.
struct WaitUntil {
  InlineFunction<bool()> predicate;
  bool await_ready() const { return predicate(); }
  void await_suspend(RoutineFrame h);
  void await_resume() const noexcept {}
};

}  // namespace engine
