#pragma once
// Something a canvas draws: an image or a text. A graphic that is a raycast target takes pointer
// hits (and so keeps presses from reaching the court); the hit goes to the nearest pointer
// handler on its object or above it.
#include "engine/core/Component.h"
#include "engine/core/Color.h"

namespace engine {

class Graphic : public Component {
 public:
  Color color{1.0f};
  bool raycastTarget = true;
};

}  // namespace engine
