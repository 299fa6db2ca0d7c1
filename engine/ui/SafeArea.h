#pragma once
// Keeps an element of a screen canvas clear of what covers the screen's edges on a phone (a
// notch, rounded corners, the home bar): its rectangle is cut to the part the screen's insets
// (Ui::setSafeInsets) leave, and its children are laid out in that. Full-screen panels stay
// without it so their backgrounds still reach the edges.
#include "engine/core/Component.h"

namespace engine {

class SafeArea : public Component {};

// Pixels covered at each edge of the screen.
struct ScreenInsets {
  float left = 0, right = 0, top = 0, bottom = 0;
  bool operator==(const ScreenInsets&) const = default;
};

}  // namespace engine
