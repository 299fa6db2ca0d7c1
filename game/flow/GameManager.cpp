/*
 * Each change of the round sets the flags first and raises its event last, so subscribers read the
 * new state and, after a win or fail, find the finish panel already opened.
 */
#include "game/flow/GameManager.h"

#include "engine/core/Engine.h"
#include "game/flow/Actions.h"
#include "game/flow/CanvasManager.h"
#include "game/flow/ConfettiManager.h"

namespace game {

void GameManager::awake() {
  engine().time().setTargetFrameRate(60);
  engine().screen().neverSleep = true;
}

void GameManager::StartGame() {
  isStarted = true;
  isFinished = false;
  // Both results are cleared here because LevelComplete and LevelFail each set only their own
  // flag.
  isWin = false;
  isFail = false;
  Actions::OnGameStarted(scene()).raise();
}

void GameManager::FinishTheGame() {
  isStarted = false;
  isFinished = true;
}

void GameManager::LevelComplete() {
  isWin = true;
  isStarted = false;
  isFinished = true;
  ConfettiManager::Instance(scene())->Play();
  CanvasManager::Instance(scene())->OpenFinishRect(true);
  Actions::OnGameCompleted(scene()).raise();
}

void GameManager::LevelFail() {
  isFail = true;
  isStarted = false;
  isFinished = true;
  CanvasManager::Instance(scene())->OpenFinishRect(false);
  Actions::OnGameFailed(scene()).raise();
}

}  // namespace game
