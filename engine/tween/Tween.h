#pragma once
// A handle to one running tween, returned by every Tweens call so that game code can finish the
// line: `tweens.move(t, to, 0.5f).setEase(Ease::OutBack).onComplete([] { ... });`.
// Handles are cheap to copy and safe to keep: once the tween is gone (finished, killed, or its
// target destroyed) the handle reads as inactive and every setter does nothing.
#include <cstdint>

#include "engine/core/InlineFunction.h"
#include "engine/tween/Ease.h"

namespace engine {

class Component;
class Object;
class Transform;
class Tweens;

// An update or completion callback. What play captures fits in place (a shot keeps three Refs,
// its level and whether it misses), so starting a tween with one allocates nothing.
using TweenCallback = InlineFunction<void(), 80>;

class Tween {
 public:
  Tween() = default;

  Tween& setEase(Ease ease);
  // Waits this many seconds before starting; the start value is taken when the wait ends.
  Tween& setDelay(float seconds);
  // The end value is taken as an offset from the start value.
  Tween& setRelative(bool relative = true);
  // A kept-alive tween stays (at its end value) after it finishes, until it is killed.
  Tween& setKeepAlive(bool keepAlive = true);
  // Called after every step that changed the value, the last one included.
  Tween& onUpdate(TweenCallback callback);
  Tween& onComplete(TweenCallback callback);
  // The id that kill and complete by target find the tween under; a tween on a transform starts
  // with its object as target. A component or object target also ends the tween silently when
  // it is destroyed.
  Tween& setTarget(const Component& target);
  Tween& setTarget(const Object& target);
  Tween& setTarget(const Transform& target);

  void kill();
  void complete(bool withCallbacks = true);

  // Waiting, running, or finished and kept alive.
  bool active() const;
  bool finished() const;
  // Seconds since the start (after the delay), at most the duration.
  float elapsed() const;
  float duration() const;
  explicit operator bool() const { return active(); }

 private:
  friend class Tweens;
  Tween(Tweens* tweens, uint32_t slot, uint32_t generation)
      : tweens_(tweens), slot_(slot), generation_(generation) {}

  Tweens* tweens_ = nullptr;
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;
};

}  // namespace engine
