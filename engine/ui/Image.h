#pragma once
// An image: a sprite tinted by the graphic's colour, optionally cut to a fill amount.
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine {

class Image : public Graphic {
 public:
  enum class Type { Simple, Filled };
  // Horizontal and Vertical grow from the left / bottom edge; Radial360 sweeps clockwise from
  // the top.
  enum class FillMethod { Horizontal, Vertical, Radial360 };

  Sprite sprite = Sprite::None;
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  float cornerRadius = 24.0f;  // canvas units, for Sprite::RoundRect
  bool preserveAspect = true;  // icons keep their square shape inside the rectangle

  // Kept in 0..1, so a fill that overshoots reads back as exactly full.
  float fillAmount() const { return fillAmount_; }
  void setFillAmount(float amount) { fillAmount_ = glm::clamp(amount, 0.0f, 1.0f); }

 private:
  float fillAmount_ = 1.0f;
};

}  // namespace engine
