/*
 * Computes eased progress by deriving the curves from a few in forms. evaluateCurve clamps t, then
 * its switch uses an in curve as it is, mirrors it with out, or joins two halves with inOut; a few
 * curves have a direct formula instead. No state is kept, so a result depends on the ease and t
 * alone. easeName reads a table that runs parallel to the enum.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;          // about 10 % overshoot
// Larger than kBack because inOut halves the height of the curve it is given, and the overshoot
// with it.
constexpr float kBackInOut = kBack * 1.525f;

// Four parabolas that meet at 1. As n equals d squared, the second gives 7.5625 * (0.5 / 2.75)^2 +
// 0.75 = 1 at t = 2 / d, just where the third starts.
float outBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) return t -= 1.5f / d, n * t * t + 0.75f;
  if (t < 2.5f / d) return t -= 2.25f / d, n * t * t + 0.9375f;
  return t -= 2.625f / d, n * t * t + 0.984375f;
}

// The in-out form of a curve given as its in form: the in curve on the first half, mirrored on
// the second.
template <class In>
float inOut(float t, In in) {
  // With a square as the in curve, t = 0.75 gives 1 - 0.5^2 * 0.5 = 0.875. The halves meet at 0.5
  // because in(1) is 1.
  return t < 0.5f ? in(2 * t) * 0.5f : 1 - in(2 - 2 * t) * 0.5f;
}
template <class In>
float out(float t, In in) {
  return 1 - in(1 - t);
}

float power(float t, int n) {
  float r = 1;
  for (int i = 0; i < n; ++i) r *= t;
  return r;
}

float inElastic(float t) {
  // The formula leaves a small remainder at 0, so both ends are returned directly.
  if (t <= 0 || t >= 1) return t <= 0 ? 0.0f : 1.0f;
  constexpr float c = 2 * kPi / 3;
  return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * c);
}

}  // namespace

float detail::evaluateCurve(Ease ease, float t) {
  // The curves rely on this range: beyond it the powers would run past the end points.
  t = std::clamp(t, 0.0f, 1.0f);
  auto sine = [](float x) { return 1 - std::cos(x * kPi / 2); };
  auto expo = [](float x) { return x <= 0 ? 0.0f : std::pow(2.0f, 10 * x - 10); };
  auto circ = [](float x) { return 1 - std::sqrt(std::max(0.0f, 1 - x * x)); };
  auto back = [](float x) { return x * x * ((kBack + 1) * x - kBack); };
  auto backInOut = [](float x) { return x * x * ((kBackInOut + 1) * x - kBackInOut); };
  auto bounce = [](float x) { return 1 - outBounce(1 - x); };
  auto pow = [](int n) { return [n](float x) { return power(x, n); }; };
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return sine(t);
    case Ease::OutSine: return std::sin(t * kPi / 2);
    case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InQuad: return power(t, 2);
    case Ease::OutQuad: return outQuad(t);
    case Ease::InOutQuad: return inOut(t, pow(2));
    case Ease::InCubic: return power(t, 3);
    case Ease::OutCubic: return out(t, pow(3));
    case Ease::InOutCubic: return inOut(t, pow(3));
    case Ease::InQuart: return power(t, 4);
    case Ease::OutQuart: return out(t, pow(4));
    case Ease::InOutQuart: return inOut(t, pow(4));
    case Ease::InQuint: return power(t, 5);
    case Ease::OutQuint: return out(t, pow(5));
    case Ease::InOutQuint: return inOut(t, pow(5));
    // 2^(10t - 10) is not quite 0 at t = 0; the end points are pinned.
    case Ease::InExpo: return t >= 1 ? 1.0f : expo(t);
    case Ease::OutExpo: return t >= 1 ? 1.0f : out(t, expo);
    case Ease::InOutExpo: return t <= 0 || t >= 1 ? t : inOut(t, expo);
    case Ease::InCirc: return circ(t);
    case Ease::OutCirc: return out(t, circ);
    case Ease::InOutCirc: return inOut(t, circ);
    case Ease::InBack: return back(t);
    case Ease::OutBack: return out(t, back);
    case Ease::InOutBack: return inOut(t, backInOut);
    case Ease::InElastic: return inElastic(t);
    case Ease::OutElastic: return out(t, inElastic);
    case Ease::InOutElastic: return inOut(t, inElastic);
    case Ease::InBounce: return bounce(t);
    case Ease::OutBounce: return outBounce(t);
    case Ease::InOutBounce: return inOut(t, bounce);
  }
  // Reached for a value outside the enum, which therefore eases linearly.
  return t;
}

std::string_view easeName(Ease ease) {
  // The order must follow the enum, since its value is the index; a value past the table reads as
  // "?".
  static constexpr std::string_view names[] = {
      "Linear",    "InSine",     "OutSine",      "InOutSine",  "InQuad",    "OutQuad",
      "InOutQuad", "InCubic",    "OutCubic",     "InOutCubic", "InQuart",   "OutQuart",
      "InOutQuart", "InQuint",   "OutQuint",     "InOutQuint", "InExpo",    "OutExpo",
      "InOutExpo", "InCirc",     "OutCirc",      "InOutCirc",  "InBack",    "OutBack",
      "InOutBack", "InElastic",  "OutElastic",   "InOutElastic", "InBounce", "OutBounce",
      "InOutBounce"};
  auto i = size_t(ease);
  return i < std::size(names) ? names[i] : "?";
}

}  // namespace engine
