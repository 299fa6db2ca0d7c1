/*
 * Each click reads only whether the positive label is showing and sets both labels from that, so
 * they end up opposite whatever they were before.
 */
#include "game/flow/dev/ButtonToggle.h"

namespace game {

void ButtonToggle::awake() {
  _button = getComponent<engine::Button>();
  engine::Ref<ButtonToggle> self = *this;
  _button->onClick.subscribe([self] {
    if (self) self->Toggle();
  });
}

void ButtonToggle::Toggle() {
  const bool positiveShown = positiveText->object().activeInHierarchy();
  positiveText->object().setActive(!positiveShown);
  negativeText->object().setActive(positiveShown);
}

}  // namespace game
