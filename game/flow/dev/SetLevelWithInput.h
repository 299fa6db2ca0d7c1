#pragma once
// The developer panel's level jump: its button takes the typed number as the 1-based level.
// Empty text, or text that is not a decimal integer in the int range, changes nothing.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"

namespace game {

class SetLevelWithInput : public engine::Component {
 public:
  engine::Ref<engine::InputField> text;

  void SetLevel();

 protected:
  // Takes the button on its own object and listens to its clicks.
  void awake() override;

 private:
  engine::Ref<engine::Button> _button;
};

}  // namespace game
