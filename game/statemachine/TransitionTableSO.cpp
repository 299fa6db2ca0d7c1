/*
 * Turns the rows of a transition table into linked State objects. GetInitialState groups the rows
 * by from-state, fetches each State through a shared CreatedInstances, and gives it one
 * StateTransition per row. ProcessConditionUsages prepares the conditions and And-group sizes
 * those transitions evaluate.
 */
#include "game/statemachine/TransitionTableSO.h"

#include <algorithm>
#include <stdexcept>

#include "game/statemachine/State.h"
#include "game/statemachine/StateConditionSO.h"
#include "game/statemachine/StateMachine.h"
#include "game/statemachine/StateSO.h"
#include "game/util/Errors.h"

namespace game {

State& TransitionTableSO::GetInitialState(StateMachine& stateMachine) const {
  std::vector<State*> states;
  std::vector<StateTransition> transitions;
  CreatedInstances createdInstances;

  // Rows grouped by from-state, groups in the order of each from-state's first row, rows in
  // table order inside a group.
  struct Group {
    const StateSO* from;
    std::vector<const TransitionItem*> rows;
  };
  // A vector searched linearly keeps first-row order, which a map keyed by pointer would lose.
  // That order makes states.front() the first row's from-state.
  std::vector<Group> groups;
  for (const TransitionItem& row : _transitions) {
    auto it = std::find_if(groups.begin(), groups.end(),
                           [&](const Group& g) { return g.from == row.FromState; });
    if (it == groups.end()) {
      groups.push_back({row.FromState, {}});
      // The push may reallocate the vector and invalidate the old iterator, so it is taken again.
      it = groups.end() - 1;
    }
    it->rows.push_back(&row);
  }

  for (const Group& group : groups) {
    if (!group.from) throw ArgumentNullError("Key", "TransitionTable: " + name());
    State& state = group.from->GetState(stateMachine, createdInstances);
    states.push_back(&state);
    // The vector was moved from at the end of the previous group, which leaves its contents
    // unspecified; clearing makes it empty for certain.
    transitions.clear();
    for (const TransitionItem* row : group.rows) {
      if (!row->ToState)
        throw ArgumentNullError(
            "ToState", "TransitionTable: " + name() + ", From State: " + group.from->name());
      // A target may have its own group later or earlier in the table, so cycles such as A to B
      // and B to A resolve to the same two States.
      State& target = row->ToState->GetState(stateMachine, createdInstances);
      std::vector<StateCondition> conditions;
      std::vector<int> resultGroups;
      ProcessConditionUsages(stateMachine, row->Conditions, createdInstances, conditions,
                             resultGroups);
      transitions.emplace_back(target, std::move(conditions), std::move(resultGroups));
    }
    state._transitions = std::move(transitions);
  }

  if (states.empty()) throw InvalidOperationError("TransitionTable " + name() + " is empty.");
  return *states.front();
}

void TransitionTableSO::ProcessConditionUsages(StateMachine& stateMachine,
                                               const std::vector<ConditionUsage>& conditionUsages,
                                               CreatedInstances& createdInstances,
                                               std::vector<StateCondition>& conditions,
                                               std::vector<int>& resultGroups) {
  conditions.clear();
  conditions.reserve(conditionUsages.size());
  for (const ConditionUsage& usage : conditionUsages) {
    if (!usage.Condition) throw std::invalid_argument("a condition usage names no condition");
    conditions.push_back(usage.Condition->GetCondition(
        stateMachine, usage.ExpectedResult == Result::True, createdInstances));
  }

  resultGroups.clear();
  for (size_t i = 0; i < conditionUsages.size(); ++i) {
    // The operator on a usage joins it to the next one. For [A Or, B And, C] the first pass stops
    // at once and pushes 1, the second absorbs C and pushes 2. The sizes always add up to the
    // number of usages, which StateTransition relies on when it indexes the conditions.
    int size = 1;
    while (i + 1 < conditionUsages.size() && conditionUsages[i].Operator == Operator::And) {
      ++i;
      ++size;
    }
    resultGroups.push_back(size);
  }
}

}  // namespace game
