#pragma once
// Horizontal swerve control: while the pointer is held the object slides on x by the pointer's
// motion since the last frame times `sensitivity`, never beyond ±clampValue. SwerveDemo is the
// same control under the name the demo scenes use.
#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"

namespace game {

class Swerve : public engine::Component {
 public:
  float sensitivity = 0.01f;
  float clampValue = 2.5f;

  void FingerDown();
  void FingerUp() {}

 protected:
  void update() override;

 private:
  engine::vec2 firstMousePosition{0.0f};
  engine::vec2 lastMousePosition{0.0f};
  engine::vec2 deltaMousePosition{0.0f};
  engine::vec2 movementVector{0.0f};
};

class SwerveDemo final : public Swerve {};

}  // namespace game
