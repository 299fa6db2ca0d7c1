#pragma once
// A press held on an element for `seconds` of real time (game speed does not count) raises
// onLongPress once; releasing earlier, or sliding off the element, cancels it. Put it on the
// object of a raycast-target graphic.
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class LongPress : public Component, public PointerHandler {
 public:
  float seconds = 0.8f;
  Event<> onLongPress;

  void onPointerDown(const PointerEvent&) override {
    armed_ = true;
    pressedAt_ = engine().time().realTicks();
  }
  void onPointerDrag(const PointerEvent&) override {
    if (!armed_ || engine().time().realTicks() - pressedAt_ < toTicks(seconds)) return;
    armed_ = false;
    onLongPress.raise();
  }
  void onPointerExit(const PointerEvent&) override { armed_ = false; }
  void onPointerUp(const PointerEvent&) override { armed_ = false; }

 protected:
  void onDisable() override { armed_ = false; }

 private:
  bool armed_ = false;
  Ticks pressedAt_ = 0;
};

}  // namespace engine
