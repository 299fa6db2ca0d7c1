#pragma once
// A clip: a length, named pose channels for drawing, and timed events that call a named
// operation on the components of the animated object (how a pass releases the ball at its
// release frame). Times are kept in engine ticks, so an event lands on the frame it was put on.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Time.h"

namespace engine {

struct AnimationEvent {
  Ticks time = 0;
  std::string function;
};

// Channel values of one moment of a clip, by name ("lean", "rightArm", "position.y", ...).
struct Pose {
  std::vector<std::pair<std::string, float>> values;
  float get(std::string_view channel, float fallback = 0) const;
};

struct AnimationClip {
  std::string name;
  Ticks length = 0;
  bool loop = false;
  std::vector<AnimationEvent> events;  // by time
  std::vector<std::pair<std::string, AnimationCurve>> channels;

  // The channels "position.x", ".y" and ".z" move the object, as offsets from where it stood
  // when the clip started.
  static constexpr std::string_view kPositionChannel = "position.";

  void sample(Ticks time, Pose& out) const;
};

}  // namespace engine
