/*
 * Feeds each real frame delta, capped, into the real and scaled clocks and pays the scaled time
 * out in fixed physics steps: beginFrame first, then takePhysicsStep until it returns false.
 */
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

namespace engine {

Ticks toTicks(double seconds) {
  if (!std::isfinite(seconds)) return seconds > 0 ? INT64_MAX / 4 : 0;
  return Ticks(std::llround(std::clamp(seconds, -1e9, 1e9) * double(kTicksPerSecond)));
}

void Time::setFixedDeltaTime(float seconds) {
  // Never below 600 ticks, as a zero step would keep takePhysicsStep returning true.
  fixedStep_ = std::max<Ticks>(toTicks(seconds), kTicksPerSecond / 10000);
}

void Time::beginFrame(Ticks realDelta) {
  realDelta = std::clamp<Ticks>(realDelta, 0, kMaxDelta);
  ++frame_;
  realDelta_ = realDelta;
  real_ += realDelta;
  scaledDelta_ = timeScale_ == 1.0f ? realDelta : Ticks(std::llround(double(realDelta) * timeScale_));
  scaled_ += scaledDelta_;
  accumulator_ += scaledDelta_;
}

bool Time::takePhysicsStep() {
  // The remainder carries over: frames of 100,000 ticks against a 120,000 step give no step, then
  // one with 80,000 left.
  if (accumulator_ < fixedStep_) {
    inFixedStep_ = false;
    return false;
  }
  accumulator_ -= fixedStep_;
  fixedTime_ += fixedStep_;
  inFixedStep_ = true;
  return true;
}

}  // namespace engine
