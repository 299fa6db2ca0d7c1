#pragma once
// One outgoing edge of a state: a target and its conditions, in And-groups joined by Or.
//
// `_resultGroups` holds the sizes of consecutive And-groups of `_conditions`; inside a group the
// And short-circuits, but every group's first condition is evaluated before the Or is taken.
// Checking a transition allocates nothing.
#include <cstdint>
#include <vector>

#include "game/statemachine/Condition.h"
#include "game/statemachine/IStateComponent.h"

namespace game {

class State;

class StateTransition : public IStateComponent {
 public:
  StateTransition() = default;
  StateTransition(State& targetState, std::vector<StateCondition> conditions,
                  std::vector<int> resultGroups);

  // No groups (a row without conditions) become one empty group, which is never met.
  void Init(State& targetState, std::vector<StateCondition> conditions,
            std::vector<int> resultGroups);

  // The target when the transition is met in the machine's check numbered `check`, else nullptr.
  bool TryGetTransiton(State*& state, uint64_t check) {
    state = ShouldTransition(check) ? _targetState : nullptr;
    return state != nullptr;
  }
  void OnStateEnter() override;
  void OnStateExit() override;

  State* targetState() const { return _targetState; }
  const std::vector<StateCondition>& conditions() const { return _conditions; }
  const std::vector<int>& resultGroups() const { return _resultGroups; }

 private:
  bool ShouldTransition(uint64_t check);

  State* _targetState = nullptr;
  std::vector<StateCondition> _conditions;
  std::vector<int> _resultGroups;
};

}  // namespace game
