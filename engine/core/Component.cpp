/*
 * Passes enabling and routine calls on to the scene and engine, reached through the object, which
 * must be set.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace engine {

Engine& Component::engine() const { return scene().engine(); }

void Component::setEnabled(bool enabled) {
  // Setting the same value again does not reach the scene.
  if (enabled == enabled_) return;
  enabled_ = enabled;
  scene().enabledChanged(*this);
}

RoutineHandle Component::startRoutine(Routine routine) {
  return engine().routines().start(*this, std::move(routine));
}

void Component::stopRoutine(RoutineHandle handle) { engine().routines().stop(handle); }

void Component::stopAllRoutines() { engine().routines().stopAll(*this); }

}  // namespace engine
