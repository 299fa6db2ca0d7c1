#pragma once
// A button: a press and release over it, while it is interactable, raises onClick.
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable {
 public:
  Event<> onClick;

  void onPointerClick(const PointerEvent&) override {
    if (isInteractable()) onClick.raise();
  }
};

}  // namespace engine
