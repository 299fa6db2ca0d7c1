#pragma once
// Condition assets. A concrete asset class derives from StateConditionSOOf<TheCondition>.
#include <memory>

#include "engine/assets/Asset.h"
#include "game/statemachine/Condition.h"
#include "game/statemachine/CreatedInstances.h"

namespace game {

class StateMachine;

class StateConditionSO : public engine::Asset {
 public:
  virtual std::unique_ptr<Condition> CreateCondition() const = 0;
  // One use of the machine's one condition for this asset (made and awoken on first use).
  StateCondition GetCondition(StateMachine& stateMachine, bool expectedResult,
                              CreatedInstances& createdInstances) const;
};

template <class T>
class StateConditionSOOf : public StateConditionSO {
 public:
  std::unique_ptr<Condition> CreateCondition() const override { return std::make_unique<T>(); }
};

}  // namespace game
