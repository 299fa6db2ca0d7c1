/*
 * Each icon pair is set from a fresh read of its stored switch, so one image is activated and the
 * other hidden whatever was shown before.
 */
#include "game/flow/ControlPanel.h"

#include "game/flow/SoundManager.h"
#include "game/flow/VibrationManager.h"

namespace game {

namespace {
void show(const engine::Ref<engine::Object>& on, const engine::Ref<engine::Object>& off,
          bool isOn) {
  on->setActive(isOn);
  off->setActive(!isOn);
}
}  // namespace

void ControlPanel::SoundEnabledCheck() {
  show(soundOnImage, soundOffImage, SoundManager::IsSoundsEnabled(engine()) == 1);
}

void ControlPanel::VibrationEnabledCheck() {
  show(vibrationOnImage, vibrationOffImage, VibrationManager::IsVibrationEnabled(engine()) == 1);
}

void ControlPanel::RefreshIcons() {
  SoundEnabledCheck();
  VibrationEnabledCheck();
}

void ControlPanel::SoundButton() { SoundManager::ControlSound(engine()); }

void ControlPanel::VibrationButton() {
  // A stored 1 becomes 0 and any other value becomes 1, matching the test the icons use.
  VibrationManager::SetVibrationEnabled(
      engine(), VibrationManager::IsVibrationEnabled(engine()) == 1 ? 0 : 1);
}

}  // namespace game
