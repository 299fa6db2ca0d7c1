/*
 * Decides whether one edge of the state graph is taken. Init stores the conditions with their
 * group sizes, and TryGetTransiton evaluates them and hands back the target or nullptr. Enter,
 * exit and cache clearing are passed on to each condition in list order.
 */
#include "game/statemachine/StateTransition.h"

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
  _results = std::make_unique<bool[]>(_resultGroups.size());
}

bool StateTransition::TryGetTransiton(State*& state) {
  state = ShouldTransition() ? _targetState : nullptr;
  return state != nullptr;
}

// With groups {2, 1}, conditions 0 and 1 form the first And and condition 2 the second. If
// condition 0 fails, condition 1 is not evaluated, yet idx still advances by 2 so that the next
// group starts at condition 2.
bool StateTransition::ShouldTransition() {
  const size_t count = _resultGroups.size();
  if (count < 1) return false;
  size_t idx = 0;
  for (size_t i = 0; i < count && idx < _conditions.size(); ++i) {
    const int size = _resultGroups[i];
    for (int j = 0; j < size; ++j) {
      // Checked: group sizes that overrun the conditions are a contained error, not a stray read.
      if (j == 0 || _results[i]) _results[i] = _conditions.at(idx + size_t(j)).IsMet();
    }
    idx += size_t(size);
  }
  for (size_t i = 0; i < count; ++i)
    if (_results[i]) return true;
  return false;
}

void StateTransition::OnStateEnter() {
  for (auto& c : _conditions) c.condition().OnStateEnter();
}

void StateTransition::OnStateExit() {
  for (auto& c : _conditions) c.condition().OnStateExit();
}

void StateTransition::ClearConditionsCache() {
  for (auto& c : _conditions) c.condition().ClearStatementCache();
}

}  // namespace game
