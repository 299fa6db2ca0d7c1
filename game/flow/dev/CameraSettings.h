#pragma once
// The developer panel's camera page: sliders that move the virtual camera from where it stood
// when the panel was created (or its follow offset, when it follows a target), change its field
// of view, and the game speed. Each slider's header shows its value in orange; labels under the
// sliders show the ends of their ranges.
#include <vector>

#include "engine/camera/CameraRig.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace game {

class CameraSettings : public engine::Component {
 public:
  struct ReferenceStruct {
    engine::Ref<engine::CameraRig> virtualCamera;  // found in the scene when created
    engine::Ref<engine::Slider> cameraXSlider, cameraYSlider, cameraZSlider;
    engine::Ref<engine::Slider> cameraFovSlider;
    engine::Ref<engine::Slider> gameSpeedSlider;
  };
  struct ValueSettingsStruct {
    float cameraSlidersMinValue = -10.0f;
    float cameraSlidersMaxValue = 10.0f;
    float fovSliderMinValue = 20.0f;
    float fovSliderMaxValue = 100.0f;
    float gameSpeedMinValue = 0.1f;
    float gameSpeedMaxValue = 5.0f;
  };
  struct TextReferencesStruct {
    std::vector<engine::Ref<engine::Text>> minTexts, maxTexts;  // under the camera sliders
    engine::Ref<engine::Text> cameraFovMinText, cameraFovMaxText;
    engine::Ref<engine::Text> gameSpeedMinValue, gameSpeedMaxValue;
    engine::Ref<engine::Text> cameraXHeaderText, cameraYHeaderText, cameraZHeaderText;
    engine::Ref<engine::Text> cameraFovHeaderText, gameSpeedHeaderText;
  };

  ReferenceStruct Reference;
  ValueSettingsStruct ValueSettings;
  TextReferencesStruct TextReferences;

  // The slider listeners: each reads the sliders itself.
  void CameraValueChanger(float);
  void CameraFovChanger(float);
  // Any move leaves the physics step at 0.01 s (half the default step), whatever the speed.
  void GameSpeedChanger(float);
  void HeaderTextSetter();

 protected:
  void awake() override;

 private:
  void initialise();
  engine::vec3 _startPos{0.0f};
};

}  // namespace game
