#pragma once
// The tutorial's hands are user-interface elements placed at screen pixels (where a figure is
// seen, where another hand rests), whatever anchors and parents the screen gives them.
#include <optional>

#include "engine/core/MathUtil.h"
#include "engine/core/Object.h"

namespace game {

// Where the element's pivot is on screen, in pixels; none outside every canvas.
std::optional<engine::vec2> pivotOnScreen(const engine::Object& element);
// Moves the element (through its anchored position) so that its pivot lands on `pixels`; an
// element outside every canvas or without a rect transform stays where it is.
void moveToScreen(engine::Object& element, engine::vec2 pixels);

}  // namespace game
