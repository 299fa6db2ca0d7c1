/*
 * Passes the machine's enter, exit and frame calls on to the state's transitions and actions, and
 * finds the transition that fires.
 */
#include "game/statemachine/State.h"

#include "game/statemachine/StateAction.h"
#include "game/statemachine/StateMachine.h"
#include "game/statemachine/StateSO.h"

namespace game {

const std::string& State::name() const { return _originSO->name(); }

void State::OnStateEnter() {
  for (auto& t : _transitions) t.OnStateEnter();
  for (StateAction* a : _actions) a->OnStateEnter();
}

void State::OnStateExit() {
  for (auto& t : _transitions) t.OnStateExit();
  for (StateAction* a : _actions) a->OnStateExit();
}

void State::OnUpdate() {
  for (StateAction* a : _actions) a->OnUpdate();
}

bool State::TryGetTransition(State*& state) {
  state = nullptr;
  const uint64_t check = _stateMachine->newCheck();
  // Table order is priority: the loop stops at the first met transition, and later ones are not
  // evaluated.
  for (auto& t : _transitions)
    if (t.TryGetTransiton(state, check)) break;
  return state != nullptr;
}

}  // namespace game
