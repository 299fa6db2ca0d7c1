#pragma once
// Follows a target's position on the chosen axes, keeping the offset it had from the target one
// physics step after it started (plus `followOffset`), moving the fraction `lerpValue` (kept in
// 0..1) of the way each time. Nothing moves before that offset is known, or while there is no
// target. An axis that is not followed stays at its offset: with `y` off, the height is
// offset.y + followOffset.y whatever the target's height.
#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Ref.h"

namespace game {

class BasicFollowToTarget : public engine::Component {
 public:
  enum UpdateMethod { PhysicsStep = 0, AfterUpdates = 1 };  // anything else: never

  engine::Ref<engine::Object> target;
  bool autoTarget = false;  // with no target, sit at the parent's origin
  bool x = true, y = true, z = true;
  engine::vec3 followOffset{0.0f};  // added when following on the physics step
  float lerpValue = 1.0f;
  int updateMethod = PhysicsStep;

 protected:
  void start() override { startRoutine(measure()); }
  void fixedUpdate() override;
  void lateUpdate() override;

  engine::vec3 offset{0.0f};

 private:
  engine::Routine measure();
  void follow(engine::vec3 extra);
  bool measured_ = false;
};

}  // namespace game
