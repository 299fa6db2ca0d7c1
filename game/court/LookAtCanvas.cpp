/*
 * Fetches the main camera once at start, then turns towards it each frame while it exists.
 */
#include "game/court/LookAtCanvas.h"

#include "engine/camera/Camera.h"

namespace game {

void LookAtCanvas::start() { cam = engine::Camera::main(scene()); }

void LookAtCanvas::update() {
  if (engine::Camera* camera = cam.get())
    transform().lookAt(camera->transform().position(), engine::kUp);
}

}  // namespace game
