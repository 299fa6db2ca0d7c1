#include "engine/haptics/Haptics.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
// How hard each pattern feels, by number; "none" is felt not at all.
constexpr std::array<float, 10> kStrength = {0.3f, 0.7f, 0.6f, 0.9f, 0.35f,
                                             0.6f, 1.0f, 0.8f, 0.4f, 0.0f};
constexpr float kPatternLength = 0.15f;
// The motor's patterns, by number: short ticks for selection and impacts (longer as they get
// heavier), two or three beats for success, warning and failure.
const std::array<Vibration, 10> kVibrations = {{{8},
                                                {20, 60, 40},
                                                {40, 80, 40},
                                                {50, 50, 50, 50, 80},
                                                {12},
                                                {25},
                                                {45},
                                                {18},
                                                {30},
                                                {}}};
// Browsers cut a vibration off after a few seconds anyway; the game's longest pulse is four.
constexpr float kLongestBuzz = 5.0f;
}  // namespace

const Vibration& Haptics::vibrationOf(int pattern) {
  static const Vibration kNothing;
  if (pattern < 0 || pattern >= int(kVibrations.size())) return kNothing;
  return kVibrations.at(size_t(pattern));
}

Vibration Haptics::vibrationOf(float intensity, float duration) {
  if (!(intensity > 0) || !(duration > 0)) return {};
  return {int(std::lround(std::min(duration, kLongestBuzz) * 1000.0f))};
}

void Haptics::vibrate(const Vibration& vibration) {
  if (!vibrator_ || vibration.empty()) return;
  auto vibrator = vibrator_;  // a copy: the device may detach itself
  vibrator(vibration);
}

void Haptics::remember(HapticRecord record) {
  // Room for the whole record at the first play, where growing to it would take ten moves.
  if (record_.capacity() < kRecordLimit) record_.reserve(kRecordLimit);
  if (record_.size() >= kRecordLimit)
    record_.erase(record_.begin(), record_.begin() + ptrdiff_t(kRecordLimit / 2));
  record_.push_back(record);
}

void Haptics::play(int pattern) {
  if (pattern < 0 || pattern >= int(kStrength.size())) {
    logWarning("haptic pattern " + std::to_string(pattern) + " does not exist; nothing played");
    return;
  }
  ++counts_[pattern];
  remember({.pattern = pattern, .time = engine_.time().time()});
  pulseStart_ = engine_.time().realTime();
  pulseStrength_ = kStrength.at(size_t(pattern));
  pulseLength_ = kPatternLength;
  vibrate(vibrationOf(pattern));
}

void Haptics::playContinuous(float intensity, float sharpness, float duration) {
  ++continuous_;
  intensity = std::clamp(intensity, 0.0f, 1.0f);
  duration = std::max(0.0f, duration);
  remember({.pattern = -1, .time = engine_.time().time(), .intensity = intensity,
            .sharpness = sharpness, .duration = duration});
  pulseStart_ = engine_.time().realTime();
  pulseStrength_ = intensity;
  pulseLength_ = duration;
  if (vibrator_) vibrate(vibrationOf(intensity, duration));
}

float Haptics::pulse() const {
  if (vibrator_ || pulseStart_ < 0 || pulseLength_ <= 0) return 0;
  float t = (engine_.time().realTime() - pulseStart_) / pulseLength_;
  return t >= 1 ? 0.0f : pulseStrength_ * (1 - t);
}

}  // namespace engine
