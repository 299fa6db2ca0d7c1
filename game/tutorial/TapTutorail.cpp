/*
 * Moves a pair of hand images with the pointer and swaps which one is visible. A press records the
 * start point, holding updates the end point, and DragOffset turns the two into the position
 * SetHands writes. Release either leaves the hands in place or sends them to the origin's pivot.
 */
#include "game/tutorial/TapTutorail.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "game/tutorial/ScreenPlacement.h"

namespace game {

engine::vec2 TapTutorail::DragOffset() const {
  const engine::vec2 drag = lastMousePos - firstMousePos;
  const float length = glm::length(drag);
  // With the default offset of 50, a drag of (60, 80) has length 100 and is halved to (30, 40).
  return length > offset && length > 0.0f ? drag * (offset / length) : drag;
}

// Both images are moved, including the hidden one, so that swapping them does not make the hand
// jump.
void TapTutorail::SetHands(engine::vec2 anchored) {
  for (const auto* hand : {&clickHandImage, &basicHandImage})
    if (engine::Object* o = hand->get())
      if (auto* rt = o->getComponent<engine::RectTransform>()) rt->anchoredPosition = anchored;
}

void TapTutorail::update() {
  const engine::Input& input = engine().input();
  if (input.pointerPressed()) {
    if (engine::Object* o = basicHandImage.get()) o->setActive(false);
    if (engine::Object* o = clickHandImage.get()) o->setActive(true);
    firstMousePos = input.pointerPosition();
  }
  if (input.pointerHeld()) {
    lastMousePos = input.pointerPosition();
    SetHands(DragOffset());
  }
  if (input.pointerReleased()) {
    if (engine::Object* o = basicHandImage.get()) o->setActive(true);
    if (engine::Object* o = clickHandImage.get()) o->setActive(false);
    // alwaysFollow takes precedence over resetMouse: the hands stay at the last drag offset.
    if (alwaysFollow || !resetMouse) return;
    if (engine::Object* home = origin.get())
      if (const auto at = pivotOnScreen(*home))
        for (const auto* hand : {&clickHandImage, &basicHandImage})
          if (engine::Object* o = hand->get()) moveToScreen(*o, *at);
    return;
  }
  if (alwaysFollow) SetHands(DragOffset());
}

}  // namespace game
