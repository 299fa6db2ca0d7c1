#pragma once
// The flag record of one figure, read by its state machine's conditions and written by the
// court controller, the ball flow, the actions and the three timed routines here.
//
// The routines are started by the caller on a host of its choice (a scene-wide manager), so they
// keep running when the figure changes state; they stop touching the figure once it is gone.
#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

namespace game {

class Conditions : public engine::Component {
 public:
  bool haveABall = false;           // holds a ball or has one on its way
  bool isHolded = false;            // being dragged
  bool isTouchingByPlayer = false;  // pressed and not yet released
  bool isPassTaken = false;         // the ball has arrived in the hand
  bool isFallDownOver = false;      // no rule writes it; the template's value stays
  bool waitForPassOrShoot = false;  // held the ball long enough to pass or shoot
  bool defIdleWait = false;         // rested long enough to receive a new ball
  bool passFailed = false;          // the chain broke under the figure, for a moment
  bool isOnPlayer = false;          // kept for designers; no rule reads it

  void SetPassTaken() { isPassTaken = true; }
  // Sets defIdleWait after 2 s of game time on a start slot, at once elsewhere.
  engine::Routine SetDefIdleWait();
  // After the level's pass wait sets waitForPassOrShoot, and 0.3 s later clears isPassTaken.
  engine::Routine WaitForPassOrShoot();
  // passFailed for 0.2 s.
  engine::Routine PassFailed();

  static constexpr double kStartAreaIdleWait = 2.0;
  static constexpr double kPassTakenHold = 0.3;
  static constexpr double kPassFailedTime = 0.2;
};

}  // namespace game
