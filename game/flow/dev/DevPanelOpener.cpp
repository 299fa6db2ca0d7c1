/*
 * Polls the key each frame and asks the panel to open only when it exists and is closed.
 */
#include "game/flow/dev/DevPanelOpener.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"

namespace game {

void DevPanelOpener::Open() {
  if (TabPanelController* controller = panel.get(); controller && !controller->isOpen())
    controller->OpenTabMenu();
}

void DevPanelOpener::update() {
  if (engine().input().keyPressed(key)) Open();
}

}  // namespace game
