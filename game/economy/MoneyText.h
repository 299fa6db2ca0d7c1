#pragma once
// The floating money texts the court shows over a figure (a pass) and over the hoop (a basket).
// MoneyText::Show puts one up on a world canvas: when a text shown there a moment ago has not yet
// risen clear of the spot, the new amount is added to it and it starts again as one text ("$190",
// never "$95" drawn over "$95"); otherwise a new text rises from the spot. The texts keep
// themselves inside the screen (FloatingText).
#include "engine/core/Scene.h"

namespace game {

class MoneyText {
 public:
  // The text shown for `amount` (with whatever it was summed with) on `canvas`, built from
  // `prefab`, a text carrying a FloatingText.
  static engine::Object& Show(engine::Object& canvas, const engine::Template& prefab, float amount);

  // Texts younger than this take a new amount at the same spot; by then a text has risen about
  // its own height.
  static constexpr float kSumSeconds = 0.45f;
  // The width of one of the font's bold digits, in font sizes.
  static constexpr float kGlyphWidth = 0.62f;
};

}  // namespace game
