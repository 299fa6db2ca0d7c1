/*
 * Drives one figure's state graph: awake builds it from the table, start enters the initial state,
 * and update moves along at most one transition before running the current state. The states,
 * actions and conditions live in the machine's own vectors, so the raw pointers between them stay
 * valid as those vectors grow.
 */
#include "game/statemachine/StateMachine.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/statemachine/StateSO.h"
#include "game/statemachine/TransitionTableSO.h"

namespace game {

const std::string& StateMachine::currentStateName() const {
  // Static, because the function returns a reference that must outlive the call.
  static const std::string none;
  return _currentState ? _currentState->name() : none;
}

void StateMachine::awake() {
  if (!_transitionTableSO)
    throw InvalidOperationError("StateMachine on " + object().name() + " has no transition table.");
  _currentState = &_transitionTableSO->GetInitialState(*this);
}

void StateMachine::start() {
  _enteredAt = engine::toSeconds(engine().time().scaledTicks());
  if (_currentState) _currentState->OnStateEnter();
}

float StateMachine::timeInState() const {
  return float(engine::toSeconds(engine().time().scaledTicks()) - _enteredAt);
}

void StateMachine::update() {
  if (!_currentState) return;
  State* next = nullptr;
  if (_currentState->TryGetTransition(next)) Transition(*next);
  _currentState->OnUpdate();
}

void StateMachine::Transition(State& transitionState) {
  if (_currentState) _currentState->OnStateExit();
  _currentState = &transitionState;
  // Stamped before OnStateEnter, so an action that asks for timeInState while entering already
  // gets the new state's time.
  _enteredAt = engine::toSeconds(engine().time().scaledTicks());
  _currentState->OnStateEnter();
}

State& StateMachine::keep(std::unique_ptr<State> state) {
  _states.push_back(std::move(state));
  return *_states.back();
}

StateAction& StateMachine::keep(std::unique_ptr<StateAction> action) {
  _actions.push_back(std::move(action));
  return *_actions.back();
}

Condition& StateMachine::keep(std::unique_ptr<Condition> condition) {
  _conditions.push_back(std::move(condition));
  return *_conditions.back();
}

std::string StateMachine::notFound(const std::type_info& type) const {
  // The type's own name, as a designer sees it: no namespaces.
  std::string name = engine::typeNameOf(type);
  // The search runs backwards from the first '<', so colons inside template arguments are ignored:
  // a::B<c::D> becomes B<c::D>. Without a '<' the whole name is searched.
  if (auto colons = name.rfind("::", name.find('<')); colons != std::string::npos)
    name = name.substr(colons + 2);
  return name + " not found in " + object().name() + ".";
}

}  // namespace game
