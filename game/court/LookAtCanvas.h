#pragma once
// Keeps a floating canvas turned to the main camera, world up as up.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
}

namespace game {

class LookAtCanvas : public engine::Component {
 protected:
  void start() override;
  void update() override;

 private:
  engine::Ref<engine::Camera> cam;
};

}  // namespace game
