#include "game/flow/GameEvents.h"

#include "game/flow/Actions.h"

namespace game {

void GameEvents::onEnable() {
  Actions::OnGameStarted.subscribe(this, &GameEvents::OnGameStarted);
  Actions::OnGameCompleted.subscribe(this, &GameEvents::OnGameCompleted);
  Actions::OnGameFailed.subscribe(this, &GameEvents::OnGameFailed);
}

void GameEvents::onDisable() {
  Actions::OnGameStarted.unsubscribe(this, &GameEvents::OnGameStarted);
  Actions::OnGameCompleted.unsubscribe(this, &GameEvents::OnGameCompleted);
  Actions::OnGameFailed.unsubscribe(this, &GameEvents::OnGameFailed);
}

}  // namespace game
