#pragma once
// A button that shows one of two labels and swaps them on every press. With both hidden at
// first, the first press shows the positive one.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {

class ButtonToggle : public engine::Component {
 public:
  engine::Ref<engine::Text> positiveText;
  engine::Ref<engine::Text> negativeText;

  void Toggle();

 protected:
  // Takes the button on its own object and listens to its clicks.
  void awake() override;

 private:
  engine::Ref<engine::Button> _button;
};

}  // namespace game
