#pragma once
// Keeps a floating world-space label (a money text, the drag card) inside the screen: after the
// frame's moves, when the label's rectangle would leave the screen less a margin, it is shifted
// along the camera's right and up axes until it fits. The shift is undone before the next frame's
// check, so tweens that move the label are never fought with. The floating money texts are such
// labels (FloatingText), as is the card over a dragged figure.
#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"

namespace game {

class StayOnScreen : public engine::Component {
 public:
  float margin = 0.04f;  // of the screen's width, on every side

 protected:
  void lateUpdate() override;

 private:
  // Half the label's drawn size in canvas units: the text's width when there is one, else the
  // rectangle's.
  engine::vec2 halfSize() const;

  engine::vec3 applied_{0.0f};
};

}  // namespace game
