#pragma once
// Drags its object with the pointer: a press on the object's collider grabs it at its depth
// from the camera, and while the pointer is held the object follows it at that depth, keeping
// the point where it was grabbed under the pointer.
#include "engine/camera/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Ref.h"

namespace game {

class DragObject : public engine::Component {
 public:
  engine::vec3 offset{0.0f};
  float zCoord = 0.0f;
  engine::Ref<engine::Camera> camera;

  // The camera it drags through: the main camera, taken on first use.
  engine::Camera* Camera();

 protected:
  void update() override;

 private:
  engine::vec3 pointerAtDepth(engine::vec2 pointer);
  bool dragging_ = false;
};

}  // namespace game
