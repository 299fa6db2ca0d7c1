/*
 * Both kinds of pulse read the stored switch at the moment of the request, so while it is off
 * nothing reaches the haptics and nothing is queued for later.
 */
#include "game/flow/VibrationManager.h"

#include "engine/core/Engine.h"
#include "engine/haptics/Haptics.h"
#include "engine/persist/PrefStore.h"

namespace game {

int VibrationManager::IsVibrationEnabled(engine::Engine& engine) {
  return engine.prefs().getInt(VibrationEnabledKey, 1);
}

void VibrationManager::SetVibrationEnabled(engine::Engine& engine, int value) {
  if (value == 0 || value == 1) engine.prefs().setInt(VibrationEnabledKey, value);
}

void VibrationManager::ControlVibration(engine::Engine& engine) {
  // A stored 1 becomes 0 and any other value becomes 1, so one toggle brings even an unexpected
  // value back to 0 or 1.
  SetVibrationEnabled(engine, IsVibrationEnabled(engine) == 1 ? 0 : 1);
}

void VibrationManager::PlayVibration(engine::Engine& engine, HapticTypes type) {
  if (IsVibrationEnabled(engine) == 1) engine.haptics().play(type);
}

void VibrationManager::PlayVibrationCon(engine::Engine& engine, float, float, float) {
  if (IsVibrationEnabled(engine) == 1) engine.haptics().playContinuous(0.45f, 2.0f, 4.0f);
}

}  // namespace game
