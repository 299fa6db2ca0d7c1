/*
 * Shares one condition per asset within a build, but wraps it in a new StateCondition on each call
 * because the expected result differs by use.
 */
#include "game/statemachine/StateConditionSO.h"

#include "game/statemachine/StateMachine.h"

namespace game {

StateCondition StateConditionSO::GetCondition(StateMachine& stateMachine, bool expectedResult,
                                              CreatedInstances& createdInstances) const {
  Condition* condition = nullptr;
  if (auto it = createdInstances.conditions.find(this); it != createdInstances.conditions.end()) {
    condition = it->second;
  } else {
    condition = &stateMachine.keep(CreateCondition());
    // Set before Awake(), so that Awake() can already use OriginSO().
    condition->_originSO = this;
    createdInstances.conditions.emplace(this, condition);
    condition->Awake(stateMachine);
  }
  return StateCondition(stateMachine, *condition, expectedResult);
}

}  // namespace game
