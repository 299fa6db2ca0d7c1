/*
 * Holds plain vector arithmetic and clamping next to timed helpers built on file-local routines.
 * CallWithDelay and FieldOfView start their routine at once, while SetParentWithDelay and
 * LerpToValue hand one back for the caller to start. A routine resumes after its caller has
 * returned, so callbacks are moved into it and objects that may be destroyed during the wait are
 * passed as weak references.
 */
#include "game/util/Extension.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tweens.h"

namespace game {

namespace {

engine::Routine parentLater(engine::Ref<engine::Object> changeable,
                            engine::Ref<engine::Object> parent, bool toParent, float duration) {
  co_await engine::WaitSeconds{duration};
  // An empty parent has two meanings, and toParent tells them apart: none was asked for, so the
  // object goes to the root, or it was destroyed during the wait, so nothing changes.
  if (!changeable || (toParent && !parent)) co_return;
  changeable->transform().setParent(toParent ? &parent->transform() : nullptr, true);
}

engine::Routine callLater(std::function<void()> method, float delay) {
  co_await engine::WaitSeconds{delay};
  if (method) method();
}

// The raw pointer relies on FieldOfView starting this on the same rig, so the routine stops with
// it. From 60 to 40 over 1 second at 0.25 a frame it sets 60, 55, 50 and 45, then ends.
engine::Routine changeFieldOfView(engine::CameraRig* cm, float endValue, float delay) {
  float elapsed = 0;
  const float start = cm->fieldOfView;
  while (elapsed < delay) {
    cm->fieldOfView = start + (endValue - start) * std::clamp(elapsed / delay, 0.0f, 1.0f);
    elapsed += cm->engine().time().deltaTime();
    co_await engine::NextFrame{};
  }
}

// `mono` is held weakly: the routine may run on another component and outlive it.
engine::Routine lerpToValue(const engine::Time& time, int value, int endValue, float seconds,
                            std::function<void(float)> action,
                            engine::Ref<engine::Component> mono) {
  // The clock is held by reference and has to outlive the routine.
  const float start = time.time();
  for (;;) {
    const float elapsed = time.time() - start;
    // Leaving here also keeps the division below from seeing zero seconds. From 10 to 20 over 2
    // seconds, an elapsed 0.5 hands out 12.5.
    if (elapsed >= seconds) break;
    const float t = std::clamp(elapsed / seconds, 0.0f, 1.0f);
    if (action) action(float(value) + (float(endValue) - float(value)) * t);
    co_await engine::EndOfFrame{};
  }
  if (engine::Component* shaken = mono.get()) {
    engine::Tweens& tweens = shaken->engine().tweens();
    tweens.kill(*shaken);
    tweens.shakePosition(shaken->transform(), 0.1f, engine::vec3(10.0f),
                         engine::ShakeOptions{.vibrato = 10,
                                              .randomness = 90.0f,
                                              .snapping = false,
                                              .fadeOut = true,
                                              .mode = engine::ShakeRandomness::Full});
  }
  // Outside the check on mono, so the exact end value is delivered even when that component is
  // gone.
  if (action) action(float(endValue));
}

}  // namespace

// (3, 6, 3) gives 4, while (3, 6, 0) gives 4.5 because the zero z is not counted.
float Extension::Mean(engine::vec3 v) {
  return v.z != 0 ? (v.x + v.y + v.z) / 3.0f : (v.x + v.y) * 0.5f;
}

engine::vec3 Extension::Vec2ToVec3(engine::vec3 v) { return {v.x, 0.0f, v.y}; }

engine::vec3 Extension::DivideByVector(engine::vec3 a, engine::vec3 b) {
  // (8, 6, 5) divided by (2, 0, 5) gives (4, 6, 1).
  for (int i = 0; i < 3; ++i)
    if (b[i] != 0) a[i] /= b[i];
  return a;
}

// The order of the tests defines the result for crossed limits, which std::clamp leaves undefined:
// Clamp(3, 5, 2) gives 5.
float Extension::Clamp(float current, float min, float max) {
  if (current < min) return min;
  if (current > max) return max;
  return current;
}

int Extension::Clamp(int current, int min, int max) {
  if (current < min) return min;
  if (current > max) return max;
  return current;
}

engine::Routine Extension::SetParentWithDelay(engine::Transform& changeableTransform,
                                              engine::Transform* parent, float duration) {
  return parentLater(engine::Ref<engine::Object>(changeableTransform.object()),
                     parent ? engine::Ref<engine::Object>(parent->object()) : nullptr,
                     parent != nullptr, duration);
}

engine::Routine Extension::LerpToValue(const engine::Time& time, int value, int endValue,
                                       float seconds, std::function<void(float)> action,
                                       engine::Component* mono) {
  return lerpToValue(time, value, endValue, seconds, std::move(action),
                     engine::Ref<engine::Component>(mono));
}

void Extension::CallWithDelay(engine::Component& mono, std::function<void()> method, float delay) {
  mono.startRoutine(callLater(std::move(method), delay));
}

void Extension::Test(engine::Component& mono, std::function<void()> method, float delay) {
  CallWithDelay(mono, std::move(method), delay);
}

void Extension::FieldOfView(engine::CameraRig& cm, float endValue, float delay) {
  cm.startRoutine(changeFieldOfView(&cm, endValue, delay));
}

engine::vec3 RandomPositionFromVector::FindClosePosition(engine::vec3 position, float radius,
                                                         engine::Random& random) {
  return position + random.onUnitSphere() * radius;
}

}  // namespace game
