#pragma once
// Logging and error containment. Game code never reports failures to the player; the engine
// writes what went wrong to standard error, once per failure, and carries on with the frame.
#include <exception>
#include <string>
#include <string_view>
#include <typeinfo>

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

void reportContained(const Component* who, std::string_view where, std::string_view what);

// Runs `call`; an exception ends only this call and is logged with who threw it and where.
template <class F>
void contain(const Component* who, std::string_view where, F&& call) {
  try {
    call();
  } catch (const std::exception& e) {
    reportContained(who, where, e.what());
  } catch (...) {
    reportContained(who, where, "unknown exception");
  }
}

// Thrown by a checked reference that is used while empty; contained like any other error.
struct NullReference : std::exception {
  explicit NullReference(std::string what) : what_(std::move(what)) {}
  const char* what() const noexcept override { return what_.c_str(); }

 private:
  std::string what_;
};

}  // namespace engine
