#pragma once
// Moves its object with the "Horizontal" and "Vertical" input axes, in its own space, and keeps
// it inside a collider's volume: wherever the move would leave the volume, the object stops at
// the nearest point of it.
#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"

namespace game {

class ColliderClamp : public engine::Component {
 public:
  engine::Ref<engine::Collider> collider;
  float speed = 10.0f;

 protected:
  void update() override;

 private:
  engine::vec3 currentPoint{0.0f};
  engine::vec3 bestPoint{0.0f};
};

}  // namespace game
