/*
 * Every toggle starts from the stored value, not from a copy in memory.
 */
#include "game/flow/SoundManager.h"

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/persist/PrefStore.h"

namespace game {

int SoundManager::IsSoundsEnabled(engine::Engine& engine) {
  return engine.prefs().getInt(SoundEnabledKey, 1);
}

void SoundManager::SetSoundEnabled(engine::Engine& engine, int value) {
  if (value == 0 || value == 1) engine.prefs().setInt(SoundEnabledKey, value);
}

void SoundManager::ControlSound(engine::Engine& engine) {
  // Read once, before the write, so the pause and the new value both follow from the old state: a
  // stored 1 pauses and becomes 0.
  const bool wasOn = IsSoundsEnabled(engine) == 1;
  engine.audio().setPaused(wasOn);
  SetSoundEnabled(engine, wasOn ? 0 : 1);
}

}  // namespace game
