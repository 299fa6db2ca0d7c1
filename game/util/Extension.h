#pragma once
// Small helpers of the game: vector arithmetic, clamping, random picks, and delayed calls and
// value animations as routines. Every wait is in scaled game time: a time scale of 0 holds it,
// a scale above 1 shortens it. Routines belong to the component they are started on and stop with
// it, so a pending delayed call is never made once that component's object is gone.
#include <cstddef>
#include <functional>
#include <string_view>

#include "engine/camera/CameraRig.h"
#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/Color.h"
#include "engine/routine/Routine.h"

namespace game::Extension {

// The mean of the three components; with z == 0 the vector is read as a 2D value: (x + y) / 2.
float Mean(engine::vec3 v);
// The 2D value in x and y, laid on the ground: (x, 0, y).
engine::vec3 Vec2ToVec3(engine::vec3 v);
// Component-wise a / b; where b is exactly 0 the component of a stays as it is.
engine::vec3 DivideByVector(engine::vec3 a, engine::vec3 b);
// min below min, else max above max, else current: with min above max the result is min.
float Clamp(float current, float min, float max);
int Clamp(int current, int min, int max);

// Not started: waits `duration`, then parents `changeableTransform` to `parent` keeping its world
// position. Nothing happens when either object has been destroyed meanwhile.
engine::Routine SetParentWithDelay(engine::Transform& changeableTransform,
                                   engine::Transform* parent, float duration);

// Not started: hands `action` the number from `value` towards `endValue` once per step (the step
// waits for the end of the frame) for `seconds`, measured on `time`. Then, when `mono` still
// exists, kills its tweens and shakes its position briefly, and hands out exactly `endValue` once.
engine::Routine LerpToValue(const engine::Time& time, int value, int endValue, float seconds,
                            std::function<void(float)> action, engine::Component* mono);

// Calls `method` once, `delay` seconds from now, from a routine on `mono`.
void CallWithDelay(engine::Component& mono, std::function<void()> method, float delay);
void Test(engine::Component& mono, std::function<void()> method, float delay);

// Starts on the rig itself: its lens field of view goes from where it is towards `endValue` over
// `delay` seconds, one assignment per frame; the last value set is the one for the last elapsed
// time below `delay` (so a delay of 0 changes nothing).
void FieldOfView(engine::CameraRig& cm, float endValue, float delay);

// The element at an index drawn from 0 to endIndex - 1. Checked: an index past the end throws
// std::out_of_range.
template <class Sequence>
const auto& GetRandomElementEnd(const Sequence& sequence, int endIndex, engine::Random& random) {
  return sequence.at(std::size_t(random.range(0, endIndex)));
}

}  // namespace game::Extension

namespace game::Extensions {

// A logging hook for development builds; it writes nothing.
inline void ColoredLog(std::string_view, engine::Color) {}

}  // namespace game::Extensions

namespace game::RandomPositionFromVector {

// A point on the sphere of `radius` around `position` (never inside it), uniformly.
engine::vec3 FindClosePosition(engine::vec3 position, float radius, engine::Random& random);

}  // namespace game::RandomPositionFromVector
