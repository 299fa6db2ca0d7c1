#pragma once
// Copies a target's rotation on the chosen axes (Euler angles, degrees), keeping the difference
// it had from the target before its first frame. Nothing turns while there is no target.
#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Ref.h"

namespace game {

class BasicRotateToTarget : public engine::Component {
 public:
  engine::Ref<engine::Object> target;
  bool autoTarget = false;
  bool x = false, y = false, z = false;

 protected:
  void start() override;
  void update() override;

  engine::vec3 offset{0.0f};
};

}  // namespace game
