#pragma once
// The figure's conditions: each reads one flag of the figure's Conditions record, one of its
// links or flags on the Basketballer, or the dunk controller. The component is looked up once,
// when the machine builds its graph; a figure without it fails that build.
//
// Each has its asset class <Name>SO, which the asset files name in "type".
#include "engine/core/Ref.h"
#include "game/statemachine/Condition.h"
#include "game/statemachine/StateConditionSO.h"

namespace engine {
class AssetDatabase;
}

namespace game {

class Basketballer;
class Conditions;

// The conditions that read the figure's Basketballer.
class BasketballerCondition : public Condition {
 public:
  void Awake(StateMachine& stateMachine) override;

 protected:
  Basketballer& player() const;

 private:
  engine::Ref<Basketballer> basketballerScript;
};

// The conditions that read the figure's Conditions record.
class ConditionsCondition : public Condition {
 public:
  void Awake(StateMachine& stateMachine) override;

 protected:
  Conditions& flags() const;

 private:
  engine::Ref<Conditions> conditionsScript;
};

// Whether afterPlayer is a live figure; one destroyed earlier this frame counts as none.
class AfterConnectCondition : public BasketballerCondition {
 public:
  bool Statement() override;
};
class AfterConnectConditionSO : public StateConditionSOOf<AfterConnectCondition> {};

// Whether beforePlayer is a live figure.
class BeforeConnectCondition : public BasketballerCondition {
 public:
  bool Statement() override;
};
class BeforeConnectConditionSO : public StateConditionSOOf<BeforeConnectCondition> {};

// defIdleWait
class DefaultIdleWaitCondition : public ConditionsCondition {
 public:
  bool Statement() override;
};
class DefaultIdleWaitConditionSO : public StateConditionSOOf<DefaultIdleWaitCondition> {};

// isFallDownOver: the template's value, for the figure's whole life.
class FallDownOverCondition : public ConditionsCondition {
 public:
  bool Statement() override;
};
class FallDownOverConditionSO : public StateConditionSOOf<FallDownOverCondition> {};

// haveABall
class HaveABallCondition : public ConditionsCondition {
 public:
  bool Statement() override;
};
class HaveABallConditionSO : public StateConditionSOOf<HaveABallCondition> {};

// The dunk controller's isDunkActive: every figure sees the same value in a frame.
class IsDunkActiveCondition : public BasketballerCondition {
 public:
  bool Statement() override;
};
class IsDunkActiveConditionSO : public StateConditionSOOf<IsDunkActiveCondition> {};

// isFirstPlayer
class IsFirstPlayerCondition : public BasketballerCondition {
 public:
  bool Statement() override;
};
class IsFirstPlayerConditionSO : public StateConditionSOOf<IsFirstPlayerCondition> {};

// isHolded
class IsHoldedCondition : public ConditionsCondition {
 public:
  bool Statement() override;
};
class IsHoldedConditionSO : public StateConditionSOOf<IsHoldedCondition> {};

// isPassTaken
class IsPassTakenCondition : public ConditionsCondition {
 public:
  bool Statement() override;
};
class IsPassTakenConditionSO : public StateConditionSOOf<IsPassTakenCondition> {};

// isTouchingByPlayer
class IsTouchingByPlayerCondition : public ConditionsCondition {
 public:
  bool Statement() override;
};
class IsTouchingByPlayerConditionSO : public StateConditionSOOf<IsTouchingByPlayerCondition> {};

// passFailed
class PassFailedCondition : public ConditionsCondition {
 public:
  bool Statement() override;
};
class PassFailedConditionSO : public StateConditionSOOf<PassFailedCondition> {};

// waitForPassOrShoot
class WaitForPassOrShootCondition : public ConditionsCondition {
 public:
  bool Statement() override;
};
class WaitForPassOrShootConditionSO : public StateConditionSOOf<WaitForPassOrShootCondition> {};

}  // namespace game
