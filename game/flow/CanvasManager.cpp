/*
 * Button handlers pass straight to the game and level singletons, while the end of a level swaps
 * the in-game panel for the finish panel. RestartGame respawns the level inside the running scene
 * and leaves the panels as they are.
 */
#include "game/flow/CanvasManager.h"

#include "engine/core/Engine.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Panel.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"

namespace game {

void CanvasManager::awake() { mainMenuRect->setActive(true); }

void CanvasManager::TapToPlayButtonClick() { GameManager::Instance(scene())->StartGame(); }

void CanvasManager::RestartGame() { LevelManager::Instance(scene())->SetLevel(); }

void CanvasManager::RestartGameViaSceneLoad() { scene().requestReload(); }

void CanvasManager::OpenFinishRect(bool isSuccess) {
  winPanel->setActive(isSuccess);
  failPanel->setActive(!isSuccess);
  inGameRect->setActive(false);
  // The fade starts before the panel shows, so it appears at alpha 0 in the same frame.
  if (auto* group = finishRect->getComponent<engine::Panel>()) {
    // Reset on every opening, because an earlier fade leaves the alpha at 1 and the next would
    // have nothing to show.
    group->alpha = 0.0f;
    engine::Ref<engine::Panel> target = group;
    engine()
        .tweens()
        .floatTo([target] { return target->alpha; }, [target](float a) { target->alpha = a; }, 1.0f,
                 kFinishFadeSeconds)
        .setTarget(*group);
  }
  finishRect->setActive(true);
}

}  // namespace game
