/*
 * Fills the sliders from the scene's camera and the engine's clock, then lets the slider listeners
 * push values the other way. The camera must be found before initialise() runs, since that reads
 * its position and field of view. The position is captured once and the X, Y and Z sliders are
 * offsets from it, so repeated moves do not add up. Each listener ends in HeaderTextSetter(),
 * which rewrites all five headers from the sliders.
 */
#include "game/flow/dev/CameraSettings.h"

#include "engine/core/Engine.h"
#include "game/flow/dev/NumberText.h"

namespace game {

namespace {

void range(engine::Slider& slider, float min, float max) {
  slider.setMinValue(min);
  slider.setMaxValue(max);
}

// A label that is not set is skipped, so a panel can do without some of them. The sliders get no
// such check and must all be set.
void show(const engine::Ref<engine::Text>& label, const std::string& text) {
  if (engine::Text* t = label.get()) t->text = text;
}

std::string header(const char* name, const engine::Ref<engine::Slider>& slider) {
  return std::string(name) + " : <color=orange>" + oneDecimal(slider->value()) + "</color>";
}

}  // namespace

void CameraSettings::awake() {
  Reference.virtualCamera = scene().findFirst<engine::CameraRig>();
  initialise();
}

void CameraSettings::initialise() {
  ReferenceStruct& r = Reference;
  const ValueSettingsStruct& v = ValueSettings;
  _startPos = r.virtualCamera->transform().position();
  for (auto* slider : {&r.cameraXSlider, &r.cameraYSlider, &r.cameraZSlider})
    range(**slider, v.cameraSlidersMinValue, v.cameraSlidersMaxValue);
  range(*r.cameraFovSlider, v.fovSliderMinValue, v.fovSliderMaxValue);
  r.cameraFovSlider->setValue(r.virtualCamera->fieldOfView);
  range(*r.gameSpeedSlider, v.gameSpeedMinValue, v.gameSpeedMaxValue);
  r.gameSpeedSlider->setValue(engine().time().timeScale());

  // Attached only now, so the values set above moved nothing. The panel and its sliders may
  // part (a slider can be destroyed alone): a listener holds the panel weakly.
  engine::Ref<CameraSettings> self = *this;
  for (auto* slider : {&r.cameraXSlider, &r.cameraYSlider, &r.cameraZSlider})
    (*slider)->onValueChanged.subscribe([self](float value) {
      if (self) self->CameraValueChanger(value);
    });
  r.cameraFovSlider->onValueChanged.subscribe([self](float value) {
    if (self) self->CameraFovChanger(value);
  });
  r.gameSpeedSlider->onValueChanged.subscribe([self](float value) {
    if (self) self->GameSpeedChanger(value);
  });

  const TextReferencesStruct& t = TextReferences;
  for (const auto& label : t.minTexts) show(label, invariantNumber(v.cameraSlidersMinValue));
  for (const auto& label : t.maxTexts) show(label, invariantNumber(v.cameraSlidersMaxValue));
  show(t.cameraFovMinText, invariantNumber(v.fovSliderMinValue));
  show(t.cameraFovMaxText, invariantNumber(v.fovSliderMaxValue));
  show(t.gameSpeedMinValue, invariantNumber(v.gameSpeedMinValue));
  show(t.gameSpeedMaxValue, invariantNumber(v.gameSpeedMaxValue));
  // The listeners have not run yet, so the headers get their first text here.
  HeaderTextSetter();
}

void CameraSettings::CameraValueChanger(float) {
  const ReferenceStruct& r = Reference;
  // With a start of (1, 2, 3) and sliders at 2, 0 and -1 the sum is (3, 2, 2). All three sliders
  // are read whichever one moved, which is why the argument goes unused.
  const engine::vec3 v =
      _startPos +
      engine::vec3(r.cameraXSlider->value(), r.cameraYSlider->value(), r.cameraZSlider->value());
  engine::CameraRig& rig = *r.virtualCamera;
  if (rig.follow)
    rig.followOffset = v;
  else
    rig.transform().setPosition(v);
  HeaderTextSetter();
}

void CameraSettings::CameraFovChanger(float) {
  Reference.virtualCamera->fieldOfView = Reference.cameraFovSlider->value();
  HeaderTextSetter();
}

void CameraSettings::GameSpeedChanger(float) {
  engine::Time& time = engine().time();
  // This scale exists only to work out the step: 0.5 * 0.02 = 0.01 s. The slider's value replaces
  // it two lines down, and the order matters: with the slider's speed set first, the step would
  // vary with it, for example 0.04 s at speed 2.
  time.setTimeScale(0.5f);
  time.setFixedDeltaTime(time.timeScale() * 0.02f);
  time.setTimeScale(Reference.gameSpeedSlider->value());
  HeaderTextSetter();
}

void CameraSettings::HeaderTextSetter() {
  const ReferenceStruct& r = Reference;
  const TextReferencesStruct& t = TextReferences;
  show(t.cameraXHeaderText, header("Camera X", r.cameraXSlider));
  show(t.cameraYHeaderText, header("Camera Y", r.cameraYSlider));
  show(t.cameraZHeaderText, header("Camera Z", r.cameraZSlider));
  show(t.cameraFovHeaderText, header("Camera Fov", r.cameraFovSlider));
  show(t.gameSpeedHeaderText, header("Game Speed", r.gameSpeedSlider));
}

}  // namespace game
