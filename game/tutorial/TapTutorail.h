#pragma once
// A hand that shows "press and drag": while the pointer is held the hand follows the drag from
// the press point, never further than `offset` pixels from where it is anchored, drawn pressing;
// on release it is drawn open again and, with `resetMouse`, goes back to `origin`. With
// `alwaysFollow` it keeps to the last drag offset after the release too.
#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Ref.h"

namespace game {

class TapTutorail : public engine::Component {
 public:
  engine::Ref<engine::Object> clickHandImage;  // drawn while pressing
  engine::Ref<engine::Object> basicHandImage;  // drawn while not pressing
  engine::Ref<engine::Object> origin;          // where both hands return on release
  bool alwaysFollow = false;
  bool resetMouse = false;
  float offset = 50.0f;  // pixels

  // The drag so far, no longer than `offset`, direction kept.
  engine::vec2 DragOffset() const;

 protected:
  void update() override;

 private:
  void SetHands(engine::vec2 anchored);

  engine::vec2 firstMousePos{0.0f};
  engine::vec2 lastMousePos{0.0f};
};

}  // namespace game
