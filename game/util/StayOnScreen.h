#pragma once
// Keeps a floating world-space label (a money text, the drag card) readable on the screen: after
// the frame's moves, a label drawn taller than `maxHeight` is shrunk to it (a camera close to the
// hoop, as in the dunk show, would blow the basket texts up), and one whose rectangle would leave
// the screen, less a margin at the sides and the HUD's bands at the top and the bottom, is shifted
// along the camera's right and up axes until it fits. Both are undone before the next frame's
// check, so tweens that move or scale the label are never fought with. The floating money texts
// are such labels (FloatingText), as is the card over a dragged figure.
#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"

namespace game {

class StayOnScreen : public engine::Component {
 public:
  float margin = 0.04f;  // of the screen's width, at either side
  // In canvas units of the 1080x1920 portrait reference, scaled as the screen canvases are: the
  // pills and the reward track above, the buy buttons below.
  float topBand = 300.0f;
  float bottomBand = 380.0f;
  float maxHeight = 150.0f;

 protected:
  void lateUpdate() override;

 private:
  // Half the label's drawn size in canvas units: the text's width when there is one, else the
  // rectangle's.
  engine::vec2 halfSize() const;

  engine::vec3 applied_{0.0f};
  float shrunk_ = 1.0f;
};

}  // namespace game
