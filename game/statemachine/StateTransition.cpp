/*
 * Decides whether one edge fires by walking its conditions group by group, and forwards enter and
 * exit to them. A condition used by several edges of a state gets these calls once per use.
 */
#include "game/statemachine/StateTransition.h"

#include <cstddef>

namespace game {

StateTransition::StateTransition(State& targetState, std::vector<StateCondition> conditions,
                                 std::vector<int> resultGroups) {
  Init(targetState, std::move(conditions), std::move(resultGroups));
}

void StateTransition::Init(State& targetState, std::vector<StateCondition> conditions,
                           std::vector<int> resultGroups) {
  _targetState = &targetState;
  _conditions = std::move(conditions);
  _resultGroups = std::move(resultGroups);
  if (_resultGroups.empty()) _resultGroups.push_back(0);
}

bool StateTransition::ShouldTransition(uint64_t check) {
  bool met = false;
  size_t idx = 0;
  for (const int size : _resultGroups) {
    if (idx >= _conditions.size()) break;
    // An empty group is never met.
    bool group = false;
    for (int j = 0; j < size && (j == 0 || group); ++j)
      // Checked: group sizes that overrun the conditions are a contained error, not a stray read.
      group = _conditions.at(idx + size_t(j)).IsMet(check);
    met = met || group;
    // Moves past the whole group even when its And stopped early. With sizes {2, 1} and a false
    // first condition, the second is skipped and the next group still starts at index 2.
    idx += size_t(size);
  }
  return met;
}

void StateTransition::OnStateEnter() {
  for (auto& c : _conditions) c.condition().OnStateEnter();
}

void StateTransition::OnStateExit() {
  for (auto& c : _conditions) c.condition().OnStateExit();
}

}  // namespace game
