/*
 * Looks up pose channels by name and samples a clip's curves into the caller's pose, one entry per
 * channel in clip order.
 */
#include "engine/animation/AnimationClip.h"

namespace engine {

float Pose::get(std::string_view channel, float fallback) const {
  for (const auto& [name, value] : values)
    if (name == channel) return value;
  return fallback;
}

void AnimationClip::sample(Ticks time, Pose& out) const {
  out.values.resize(channels.size());
  const float seconds = float(toSeconds(time));
  for (size_t i = 0; i < channels.size(); ++i) {
    // Resampling the same clip into the same pose copies no strings.
    if (out.values[i].first != channels[i].first) out.values[i].first = channels[i].first;
    out.values[i].second = channels[i].second.evaluate(seconds);
  }
}

}  // namespace engine
