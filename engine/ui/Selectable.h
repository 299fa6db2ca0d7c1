#pragma once
// The common part of buttons, sliders and input fields: the interactable flag, and the look of
// the hovered, pressed and disabled states (a tint of the target graphic and a small squash on
// press, which is what a casual game's buttons feel like).
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class Selectable : public Component, public PointerHandler {
 public:
  bool interactable = true;
  // The graphic the state tints; by default the first graphic on the same object.
  Ref<Graphic> targetGraphic;
  Color normalTint{1.0f};
  Color highlightedTint{1.04f, 1.04f, 1.04f, 1.0f};
  Color pressedTint{0.84f, 0.84f, 0.84f, 1.0f};
  Color disabledTint{0.72f, 0.72f, 0.72f, 0.6f};
  float pressedScale = 0.94f;

  // Interactable, active, enabled, and not inside a non-interactable panel.
  bool isInteractable() const;
  bool hovered() const { return hovered_; }
  bool pressed() const { return pressed_; }
  // The current state's tint for `graphic`, white for any graphic that is not the target.
  Color tintFor(const Graphic& graphic) const;
  float currentScale() const { return pressed_ && isInteractable() ? pressedScale : 1.0f; }

  void onPointerEnter(const PointerEvent&) override { hovered_ = true; }
  void onPointerExit(const PointerEvent&) override { hovered_ = false; }
  void onPointerDown(const PointerEvent&) override { pressed_ = true; }
  void onPointerUp(const PointerEvent&) override { pressed_ = false; }

 protected:
  void onDisable() override { hovered_ = pressed_ = false; }

 private:
  bool hovered_ = false;
  bool pressed_ = false;
};

}  // namespace engine
