#pragma once
// Easing curves: map the linear progress of a tween (0..1) to the progress of its value.
// Every curve starts at 0 and ends at 1; back, elastic and bounce overshoot or rebound between.
#include <algorithm>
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

namespace detail {
inline float outQuad(float t) {
  const float rest = 1 - t;
  return 1 - rest * rest;
}
float evaluateCurve(Ease ease, float t);
}  // namespace detail

// t in [0, 1]; values outside are clamped. The default ease is worked out in place: most tweens
// keep it, and every frame eases every running tween.
inline float evaluate(Ease ease, float t) {
  if (ease == Ease::OutQuad) return detail::outQuad(std::clamp(t, 0.0f, 1.0f));
  return detail::evaluateCurve(ease, t);
}
std::string_view easeName(Ease ease);

}  // namespace engine
