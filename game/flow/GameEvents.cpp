#include "game/flow/GameEvents.h"

#include "game/flow/Actions.h"

namespace game {

void GameEvents::onEnable() {
  // Held weakly: the events belong to the engine and outlive the listener.
  const engine::Ref<GameEvents> self = this;
  Actions::OnGameStarted(scene()).subscribe(self, &GameEvents::OnGameStarted);
  Actions::OnGameCompleted(scene()).subscribe(self, &GameEvents::OnGameCompleted);
  Actions::OnGameFailed(scene()).subscribe(self, &GameEvents::OnGameFailed);
}

void GameEvents::onDisable() {
  Actions::OnGameStarted(scene()).unsubscribe(this, &GameEvents::OnGameStarted);
  Actions::OnGameCompleted(scene()).unsubscribe(this, &GameEvents::OnGameCompleted);
  Actions::OnGameFailed(scene()).unsubscribe(this, &GameEvents::OnGameFailed);
}

}  // namespace game
