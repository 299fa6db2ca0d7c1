#pragma once
// The settings panel with its sound and vibration toggles. The handlers change only the stored
// switches (and the listener's pause); the icons show the stored switches when the panel is
// created, and the buttons' wiring calls RefreshIcons after each press so they follow it.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class ControlPanel : public engine::Component {
 public:
  engine::Ref<engine::Object> soundOnImage, soundOffImage, vibrationOnImage, vibrationOffImage;

  void SoundButton();
  void VibrationButton();
  void RefreshIcons();

 protected:
  void awake() override { RefreshIcons(); }

 private:
  void SoundEnabledCheck();
  void VibrationEnabledCheck();
};

}  // namespace game
