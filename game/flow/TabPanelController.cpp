/*
 * The menu's root is activated before the routine starts, so its tabs can join the group before
 * one is selected.
 */
#include "game/flow/TabPanelController.h"

#include "game/flow/TabGroup.h"

namespace game {

void TabPanelController::OpenTabMenu() {
  parent->setActive(true);
  startRoutine(tabGroup->OpenButton(defualtOpenMenuIndex));
}

void TabPanelController::CloseTabMenu() { parent->setActive(false); }

bool TabPanelController::isOpen() const { return parent && parent->activeInHierarchy(); }

}  // namespace game
