#pragma once
// The actions that carry the ball along a line: resting without a ball, catching it, holding it,
// turning and passing it on, turning and shooting it. The ball's own flight is the figure's
// (PassMoment, Pass, ShootMoment, called by the pass and shot clips at their release frame); the
// pass income is paid here, by the receiving figure when its catch state ends with the ball.
//
// Their routines run on the scene-wide managers, not on the figure: they keep running when the
// figure leaves the state, and they hold the figure only by weak references, so a figure that is
// destroyed mid-routine or mid-turn simply ends them. Every turn looks at its target at the
// figure's own height, so the figure turns about the vertical only.
#include "engine/animation/Animator.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "game/statemachine/StateAction.h"
#include "game/statemachine/StateActionSO.h"

namespace game {

class Basketballer;
class Conditions;

// Rest without a ball: the idle wait starts over, and whatever is left in the hand is hidden.
class IdleAction : public StateAction {
 public:
  engine::Ref<Conditions> conditions;
  engine::Ref<Basketballer> basketballer;

  void Awake(StateMachine& stateMachine) override;
  void OnStateEnter() override;
  void OnStateExit() override;
  void OnUpdate() override {}
};

// Hold the ball for the level's wait, then allow the pass or shot.
class IdleWithBallAction : public StateAction {
 public:
  engine::Ref<Conditions> conditions;

  void Awake(StateMachine& stateMachine) override;
  void OnStateEnter() override;
  void OnUpdate() override {}
};

// Catch: turn to the ball (first figure) or the before-player, play the catch; a first figure
// also takes the generated ball into its hand. Leaving the state with the ball pays the pass.
class GetPassAction : public StateAction {
 public:
  engine::Ref<Basketballer> basketballer;
  engine::Ref<engine::Animator> animator;
  engine::Ref<Conditions> conditions;

  void Awake(StateMachine& stateMachine) override;
  void OnStateEnter() override;
  void OnStateExit() override;
  void OnUpdate() override {}
  void EarnMoneyForPass();

  static engine::Routine TurnToBall(engine::Ref<Basketballer> basketballer);

  static constexpr float kTurnSeconds = 0.1f;
  static constexpr float kBallSpinSeconds = 0.5f;
  static constexpr double kCatchWait = 0.3;
  static constexpr float kCatchSeconds = 0.2f;
};

// Turn to the after-player and pass; the ball is handed over (by reference) when the turn
// completes, and set free if the line broke meanwhile. While the state is current a missing
// after-player drops haveABall at once.
class PassAction : public StateAction {
 public:
  engine::Ref<Basketballer> basketballer;
  engine::Ref<engine::Animator> animator;
  engine::Ref<Conditions> conditions;

  void Awake(StateMachine& stateMachine) override;
  void OnStateEnter() override { TurnToAfterPlayer(); }
  void OnUpdate() override;
  void TurnToAfterPlayer();
};

// Turn to the hoop and shoot.
class ShootAction : public StateAction {
 public:
  engine::Ref<Basketballer> basketballer;
  engine::Ref<engine::Animator> animator;
  engine::Ref<Conditions> conditions;

  void Awake(StateMachine& stateMachine) override;
  void OnStateEnter() override;
  void OnUpdate() override {}

  static engine::Routine TurnToHoop(engine::Ref<Basketballer> basketballer);
  static constexpr double kAfterShotWait = 0.3;
};

// Available to the table; it does nothing.
class ReleaseAction : public StateAction {
 public:
  engine::Ref<Basketballer> basketballer;
  engine::Ref<Conditions> conditions;

  void Awake(StateMachine& stateMachine) override;
  void OnUpdate() override {}
  void ReturnLastPosition() {}
  void SetNewPosition() {}
  void MergePLayers() {}
};

class IdleActionSO : public StateActionSOOf<IdleAction> {};
class IdleWithBallActionSO : public StateActionSOOf<IdleWithBallAction> {};
class GetPassActionSO : public StateActionSOOf<GetPassAction> {};
class PassActionSO : public StateActionSOOf<PassAction> {};
class ShootActionSO : public StateActionSOOf<ShootAction> {};
class ReleaseActionSO : public StateActionSOOf<ReleaseAction> {};

// The turn of every action: a look-at tween towards `target` at the figure's own height.
engine::Tween turnTo(Basketballer& figure, engine::vec3 target, float duration);

}  // namespace game
