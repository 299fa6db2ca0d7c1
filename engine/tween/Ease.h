#pragma once
// Easing curves: map the linear progress of a tween (0..1) to the progress of its value.
// Every curve starts at 0 and ends at 1; back, elastic and bounce overshoot or rebound between.
#include <cstdint>
#include <string_view>

namespace engine {

enum class Ease : uint8_t {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};

inline constexpr Ease kDefaultEase = Ease::OutQuad;

// t in [0, 1]; values outside are clamped.
float evaluate(Ease ease, float t);
std::string_view easeName(Ease ease);

}  // namespace engine
