#pragma once
// A figure's behaviour as a table: each row goes from one state to another when its conditions
// hold. GetInitialState turns the table into one machine's graph and returns its first row's
// from-state.
//
// A row's condition usages are joined by their operators, And binding tighter than Or:
// [A And, B Or, C And, D] means (A and B) or (C and D). The last usage's operator is ignored.
#include <vector>

#include "engine/assets/Asset.h"
#include "game/statemachine/Condition.h"
#include "game/statemachine/CreatedInstances.h"

namespace game {

class State;
class StateConditionSO;
class StateMachine;
class StateSO;

class TransitionTableSO : public engine::Asset {
 public:
  enum class Result { True = 0, False = 1 };
  enum class Operator { And = 0, Or = 1 };

  struct ConditionUsage {
    TransitionTableSO::Result ExpectedResult = TransitionTableSO::Result::True;
    const StateConditionSO* Condition = nullptr;
    TransitionTableSO::Operator Operator = TransitionTableSO::Operator::And;
  };
  struct TransitionItem {
    const StateSO* FromState = nullptr;
    const StateSO* ToState = nullptr;
    std::vector<ConditionUsage> Conditions;
  };

  std::vector<TransitionItem> _transitions;

  // Builds the whole graph for `stateMachine`, calling Awake on each action and condition as it
  // is made (once per asset, in first-use order). Throws ArgumentNullError for a row without a
  // from- or to-state and InvalidOperationError for a table without rows.
  State& GetInitialState(StateMachine& stateMachine) const;

  static void ProcessConditionUsages(StateMachine& stateMachine,
                                     const std::vector<ConditionUsage>& conditionUsages,
                                     CreatedInstances& createdInstances,
                                     std::vector<StateCondition>& conditions,
                                     std::vector<int>& resultGroups);
};

}  // namespace game
