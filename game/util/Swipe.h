#pragma once
// Swipe detection: a held pointer that leaves the square of half-side `swipeRange` around where
// it was pressed latches `stopTouch` until it is released. The four swipe hooks are there for a
// scene that wants to react; they do nothing here.
#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"

namespace game {

class Swipe : public engine::Component {
 public:
  float swipeRange = 0.0f;
  bool stopTouch = false;

  void FingerDrag();
  void FingerUp() { stopTouch = false; }
  void SwipeUp() {}
  void SwipeDown() {}
  void SwipeLeft() {}
  void SwipeRight() {}

 protected:
  void update() override;

 private:
  engine::vec2 firstMousePosition{0.0f};
  engine::vec2 currentMousePosition{0.0f};
};

}  // namespace game
