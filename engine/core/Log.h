#pragma once
// Logging and error containment. Game code never reports failures to the player; the engine
// writes what went wrong to standard error, once per failure, and carries on with the frame.
#include <concepts>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Time.h"

namespace engine {

class Object;
class Component;

void logInfo(std::string_view message);
void logWarning(std::string_view message);
void logError(std::string_view message);

// "Court/Slot 3 (game::GridObject)": how errors name a component.
std::string describe(const Component& component);
std::string describe(const Object& object);
std::string typeNameOf(const std::type_info& type);

// Logs an error that `contain` caught. One that names a component goes through its engine's
// ErrorLog; one without is logged as it is.
void reportContained(const Component* who, std::string_view where, std::string_view what);

// The contained errors of one engine. The first error of each (component, hook) is logged in
// full; its repeats are counted and summed up in one line per source at most once a second, so
// a hook that throws every frame writes about one line a second instead of sixty.
class ErrorLog {
 public:
  void report(const Component& who, std::string_view where, std::string_view what, Ticks now);
  // Once a second has passed since the first repeat not yet summed up, logs the sums.
  void tick(Ticks now);
  // Logs the sums now (on the quit path and at the end).
  void flush(Ticks now);

 private:
  struct Source {
    std::weak_ptr<const Component> who;  // identity only: a new component is a new source
    std::string where;
    std::string name;  // as described when it first failed
    long long repeats = 0;
    std::string lastWhat;
  };
  std::vector<Source> sources_;
  Ticks windowStart_ = 0;  // when the oldest repeat not yet summed up happened
  bool pending_ = false;
};

// Runs `call`; an exception ends only this call and is logged with who threw it and where.
// `where` may be a function that names the place, called only on a failure, so that a hot path
// builds no name.
template <class Where, class F>
  requires std::invocable<Where&>
void contain(const Component* who, Where&& where, F&& call) {
  try {
    call();
  } catch (const std::exception& e) {
    reportContained(who, where(), e.what());
  } catch (...) {
    reportContained(who, where(), "unknown exception");
  }
}
template <class F>
void contain(const Component* who, std::string_view where, F&& call) {
  contain(who, [where] { return where; }, std::forward<F>(call));
}

// Thrown by a checked reference that is used while empty; contained like any other error.
struct NullReference : std::exception {
  explicit NullReference(std::string what) : what_(std::move(what)) {}
  const char* what() const noexcept override { return what_.c_str(); }

 private:
  std::string what_;
};

}  // namespace engine
