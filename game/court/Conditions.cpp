/*
 * Runs timed flag changes for one figure as coroutines, checking alive() after every wait before a
 * member is written, since the figure may be destroyed while a routine sleeps.
 */
#include "game/court/Conditions.h"

#include "game/court/Basketballer.h"
#include "game/court/GameControl.h"
#include "game/court/GameValuesSO.h"

namespace game {

engine::Routine Conditions::SetDefIdleWait() {
  const Basketballer* player = getComponent<Basketballer>();
  const GridObject* grid = player ? player->confirmedGridObject.get() : nullptr;
  // The slot is read once, before the wait, so a later move doesn't change it; a figure without a
  // slot skips the wait.
  if (grid && grid->areaType == GridObject::Area::startArea) {
    co_await engine::WaitSeconds{kStartAreaIdleWait};
    if (!alive()) co_return;
  }
  defIdleWait = true;
}

engine::Routine Conditions::WaitForPassOrShoot() {
  // The wait of the level the figure has now, even if a merge changes it meanwhile.
  const Basketballer* player = getComponent<Basketballer>();
  const int level = player ? player->level : 0;
  const GameControl* control = GameControl::Instance(*this).get();
  const float wait = control && control->wiring.GameValues
                         ? control->wiring.GameValues->passWaitTimeForLevel.at(size_t(level))
                         : 0.0f;
  co_await engine::WaitSeconds{wait};
  if (!alive()) co_return;
  waitForPassOrShoot = true;
  co_await engine::WaitSeconds{kPassTakenHold};
  if (!alive()) co_return;
  // With a pass wait of 1 s, waitForPassOrShoot is set at 1 s and this flag drops at 1.3 s.
  isPassTaken = false;
}

engine::Routine Conditions::PassFailed() {
  passFailed = true;
  co_await engine::WaitSeconds{kPassFailedTime};
  if (!alive()) co_return;
  passFailed = false;
}

}  // namespace game
