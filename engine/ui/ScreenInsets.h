#pragma once
// What covers the edges of a phone's screen (a notch, rounded corners, the home bar), in pixels
// from each edge. Elements whose RectTransform says `insideSafeArea` are laid out clear of it.
namespace engine {

struct ScreenInsets {
  float left = 0, right = 0, top = 0, bottom = 0;
  bool operator==(const ScreenInsets&) const = default;
};

}  // namespace engine
