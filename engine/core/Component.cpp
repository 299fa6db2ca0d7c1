/*
 * Implements the parts of Component that need the full Engine and Scene types: reaching the
 * engine, checking life changes and telling the scene about enable switches.
 */
#include "engine/core/Component.h"

#include <cassert>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace engine {

Engine& Component::engine() const { return scene().engine(); }
Engine* Component::engineIfAdded() const { return object_ ? &scene().engine() : nullptr; }

void Component::moveTo(Life next) {
  [[maybe_unused]] const bool allowed = [&] {
    switch (next) {
      case Life::Created: return false;
      // Disabled before its first frame, a component returns to Awake, so its start is still to
      // come.
      case Life::Awake: return life_ == Life::Created || life_ == Life::Enabled;
      case Life::Enabled: return life_ == Life::Awake;
      case Life::Running: return life_ == Life::Enabled || life_ == Life::Paused;
      case Life::Paused: return life_ == Life::Running;
      case Life::Destroyed: return life_ != Life::Destroyed;
    }
    return false;
  }();
  assert(allowed && "a component's life moved the wrong way");
  life_ = next;
}

void Component::setEnabled(bool enabled) {
  if (enabled == enabled_) return;
  // Set before the scene is told, so the scene reads the new value.
  enabled_ = enabled;
  scene().enabledChanged(*this);
}

}  // namespace engine
