/*
 * Writes log lines to stderr and keeps a component that fails repeatedly from flooding them.
 * reportContained hands a failure to the engine's ErrorLog, which prints the first from a
 * component and place at once and only counts the repeats. tick sums up the counts once a second
 * has passed since the first repeat; flush does so without waiting.
 */
#include "engine/core/Log.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"

namespace engine {

namespace {
void write(std::string_view level, std::string_view message) {
  // A string_view need not end in a zero, so its length is passed as the precision.
  std::fprintf(stderr, "[%.*s] %.*s\n", int(level.size()), level.data(), int(message.size()),
               message.data());
}
}  // namespace

void logInfo(std::string_view message) { write("info", message); }
void logWarning(std::string_view message) { write("warning", message); }
void logError(std::string_view message) { write("error", message); }

std::string typeNameOf(const std::type_info& type) {
  int status = 0;
  // The demangler allocates with malloc, hence std::free as the deleter.
  std::unique_ptr<char, void (*)(void*)> name(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

std::string describe(const Object& object) {
  std::string path = object.name();
  // Walks upwards, prefixing each parent: Ball under Court under Root gives Root/Court/Ball.
  for (const Transform* p = object.transform().parent(); p; p = p->parent())
    path = p->object().name() + "/" + path;
  return path;
}

std::string describe(const Component& component) {
  return describe(component.object()) + " (" + typeNameOf(typeid(component)) + ")";
}

namespace {
std::string contained(std::string_view who, std::string_view where, std::string_view what) {
  std::string message(who);
  message += " ";
  message += where;
  message += ": ";
  message += what;
  return message;
}
}  // namespace

void reportContained(const Component* who, std::string_view where, std::string_view what) {
  // Without a component there is no engine to reach, so these failures are printed each time,
  // uncounted.
  if (!who) {
    logError(contained("engine", where, what));
    return;
  }
  Engine& engine = who->engine();
  engine.errors().report(*who, where, what, engine.time().realTicks());
}

void ErrorLog::report(const Component& who, std::string_view where, std::string_view what,
                      Ticks now) {
  std::weak_ptr<const Component> id = who.weak_from_this();
  auto same = [&](const Source& s) {
    // Compares ownership, not addresses, so a new component at a dead one's address counts as a
    // new source.
    return s.where == where && !s.who.owner_before(id) && !id.owner_before(s.who);
  };
  for (Source& s : sources_) {
    if (!same(s)) continue;
    if (!pending_) windowStart_ = now;
    pending_ = true;
    ++s.repeats;
    s.lastWhat.assign(what);
    return;
  }
  std::string name = describe(who);
  logError(contained(name, where, what));
  // Dead sources with uncounted repeats stay until flush has reported them; the stored name serves
  // once the component is gone.
  std::erase_if(sources_, [](const Source& s) { return s.who.expired() && s.repeats == 0; });
  sources_.push_back({std::move(id), std::string(where), std::move(name), 0, {}});
}

void ErrorLog::tick(Ticks now) {
  if (pending_ && now - windowStart_ >= kTicksPerSecond) flush(now);
}

void ErrorLog::flush(Ticks now) {
  if (!pending_) return;
  const double seconds = toSeconds(now - windowStart_);
  char span[32];
  std::snprintf(span, sizeof span, "%.1f s", seconds);
  for (Source& s : sources_) {
    if (s.repeats == 0) continue;
    std::string times = std::to_string(s.repeats) + (s.repeats == 1 ? " time" : " times");
    logError(contained(s.name, s.where,
                       "again " + times + " in " + span + ", last: " + s.lastWhat));
    // Only the count is reset: the source stays known, so its next failure is again counted, not
    // printed at once.
    s.repeats = 0;
    s.lastWhat.clear();
  }
  pending_ = false;
  // A source whose component is gone cannot fail again.
  std::erase_if(sources_, [](const Source& s) { return s.who.expired(); });
}

}  // namespace engine
