#pragma once
// Keeps a floating canvas turned to the main camera, world up as up: it marks the canvas on its
// object as camera-facing while enabled, and the renderer turns it as it draws it. Added after the
// object's Canvas.
#include "engine/core/Component.h"

namespace game {

class LookAtCanvas : public engine::Component {
 protected:
  void onEnable() override;
  void onDisable() override;
};

}  // namespace game
