/*
 * Answers the yes-or-no questions that decide a figure's state changes. The two base classes fetch
 * a component in Awake and dereference it in player() and flags(), so Awake must come before the
 * first Statement. No Statement here keeps its result, so a flag that an action changes shows at
 * the next call.
 */
#include "game/behaviours/PlayerConditions.h"

#include "game/court/Basketballer.h"
#include "game/court/Conditions.h"
#include "game/economy/DunkControl.h"
#include "game/statemachine/StateMachine.h"

namespace game {

void BasketballerCondition::Awake(StateMachine& stateMachine) {
  basketballerScript = stateMachine.GetComponent<Basketballer>();
}

Basketballer& BasketballerCondition::player() const { return *basketballerScript; }

void ConditionsCondition::Awake(StateMachine& stateMachine) {
  conditionsScript = stateMachine.GetComponent<Conditions>();
}

Conditions& ConditionsCondition::flags() const { return *conditionsScript; }

bool AfterConnectCondition::Statement() {
  return Basketballer::IsLive(player().afterPlayer.get());
}

bool BeforeConnectCondition::Statement() {
  return Basketballer::IsLive(player().beforePlayer.get());
}

bool DefaultIdleWaitCondition::Statement() {
  return flags().defIdleWait;
}

bool FallDownOverCondition::Statement() {
  return flags().isFallDownOver;
}

bool HaveABallCondition::Statement() {
  return flags().haveABall;
}

bool IsDunkActiveCondition::Statement() {
  // Looked up at each call instead of in Awake. Without a dunk controller the answer is simply
  // false.
  const DunkControl* dunk = DunkControl::Instance(player()).get();
  return dunk && dunk->isDunkActive;
}

bool IsFirstPlayerCondition::Statement() {
  return player().isFirstPlayer;
}

bool IsHoldedCondition::Statement() {
  return flags().isHolded;
}

bool IsPassTakenCondition::Statement() {
  return flags().isPassTaken;
}

bool IsTouchingByPlayerCondition::Statement() {
  return flags().isTouchingByPlayer;
}

bool PassFailedCondition::Statement() {
  return flags().passFailed;
}

bool WaitForPassOrShootCondition::Statement() {
  return flags().waitForPassOrShoot;
}

}  // namespace game
