#include "engine/core/Log.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

namespace {
void write(std::string_view level, std::string_view message) {
  std::fprintf(stderr, "[%.*s] %.*s\n", int(level.size()), level.data(), int(message.size()),
               message.data());
}
}  // namespace

void logInfo(std::string_view message) { write("info", message); }
void logWarning(std::string_view message) { write("warning", message); }
void logError(std::string_view message) { write("error", message); }

std::string typeNameOf(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> name(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

std::string describe(const Object& object) {
  std::string path = object.name();
  for (const Transform* p = object.transform().parent(); p; p = p->parent())
    path = p->object().name() + "/" + path;
  return path;
}

std::string describe(const Component& component) {
  return describe(component.object()) + " (" + typeNameOf(typeid(component)) + ")";
}

void reportContained(const Component* who, std::string_view where, std::string_view what) {
  std::string message = who ? describe(*who) : std::string("engine");
  message += " ";
  message += where;
  message += ": ";
  message += what;
  logError(message);
}

}  // namespace engine
