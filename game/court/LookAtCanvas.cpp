/*
 * Switches the camera-facing flag of the Canvas on its own object, doing nothing where there is
 * none.
 */
#include "game/court/LookAtCanvas.h"

#include "engine/ui/Canvas.h"

namespace game {

void LookAtCanvas::onEnable() {
  if (auto* canvas = getComponent<engine::Canvas>()) canvas->facesCamera = true;
}

void LookAtCanvas::onDisable() {
  if (auto* canvas = getComponent<engine::Canvas>()) canvas->facesCamera = false;
}

}  // namespace game
