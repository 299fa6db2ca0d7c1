#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>
#include <stdexcept>

namespace engine {

namespace {

constexpr float kTau = 2 * std::numbers::pi_v<float>;
constexpr int kRate = 44100;

// Fills `seconds` of samples from a function of time; the peak is scaled to 0.8 so that every
// sound sits at the same loudness before its source's volume.
std::vector<float> render(float seconds, const std::function<float(float)>& at) {
  std::vector<float> out(size_t(seconds * kRate));
  for (size_t i = 0; i < out.size(); ++i) out[i] = at(float(i) / kRate);
  float peak = 0;
  for (float s : out) peak = std::max(peak, std::abs(s));
  if (peak > 0)
    for (float& s : out) s *= 0.8f / peak;
  return out;
}

// A soft start and an exponential tail, so that no sound clicks at either end.
float envelope(float t, float attack, float decay) {
  return std::min(1.0f, t / attack) * std::exp(-t / decay);
}

// The net: noise swept from bright to dull, as a ball brushing through the cords.
std::vector<float> swish() {
  uint32_t seed = 0x2545f491u;
  float low = 0, band = 0;
  return render(0.45f, [&](float t) {
    seed = seed * 1664525u + 1013904223u;
    float noise = float(seed >> 8) / float(1 << 23) - 1;
    float cutoff = 0.35f * std::exp(-t * 5) + 0.03f;  // one-pole filter coefficients
    low += cutoff * (noise - low);
    band += 0.5f * (low - band);
    float e = std::min(1.0f, t / 0.06f) * std::exp(-std::max(0.0f, t - 0.06f) * 9);
    return (low - band) * e;
  });
}

// Two bright notes a fourth apart, the second ringing on.
std::vector<float> coin() {
  return render(0.38f, [](float t) {
    const bool second = t >= 0.07f;
    const float f = second ? 1318.5f : 987.8f;
    const float local = second ? t - 0.07f : t;
    const float e = envelope(local, 0.002f, second ? 0.11f : 0.05f);
    return (std::sin(kTau * f * t) + 0.3f * std::sin(kTau * 2 * f * t)) * e;
  });
}

// A short falling blip.
std::vector<float> pop() {
  float phase = 0;
  return render(0.12f, [&](float t) {
    float f = 150 + 450 * std::exp(-t * 40);
    phase += kTau * f / kRate;
    return std::sin(phase) * envelope(t, 0.002f, 0.03f);
  });
}

// A dry tick for buttons.
std::vector<float> click() {
  return render(0.03f, [](float t) {
    return (std::sin(kTau * 2200 * t) + 0.5f * std::sin(kTau * 3700 * t)) * envelope(t, 0.0005f, 0.006f);
  });
}

}  // namespace

const std::vector<std::string_view>& AudioClip::builtInNames() {
  static const std::vector<std::string_view> names = {"swish", "coin", "pop", "click"};
  return names;
}

std::shared_ptr<const AudioClip> AudioClip::synthesize(std::string_view name) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::string(name);
  clip->sampleRate = kRate;
  if (name == "swish") clip->samples = swish();
  else if (name == "coin") clip->samples = coin();
  else if (name == "pop") clip->samples = pop();
  else if (name == "click") clip->samples = click();
  else throw std::invalid_argument("no built-in sound \"" + std::string(name) + "\"");
  return clip;
}

}  // namespace engine
