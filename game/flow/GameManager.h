#pragma once
// The game-state flags and the finish operations the screens' buttons call. It is also the
// long-lived host of routines that must outlive a figure's state.
#include "game/util/Singleton.h"

namespace game {

class GameManager : public Singleton<GameManager> {
 public:
  bool isStarted = false;
  bool isFinished = false;
  bool isWin = false;
  bool isFail = false;

  void StartGame();
  // Finished, with the earlier win or fail flag kept and no event.
  void FinishTheGame();
  void LevelComplete();
  void LevelFail();

 protected:
  // 60 frames a second, and the screen never dims while the court plays.
  void awake() override;
};

}  // namespace game
