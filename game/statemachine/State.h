#pragma once
// A state of one machine: the actions that run while it is current and its outgoing transitions
// in table order. One State exists per state asset per machine.
#include <string>
#include <vector>

#include "game/statemachine/StateTransition.h"

namespace game {

class StateAction;
class StateMachine;
class StateSO;

class State {
 public:
  State(const StateSO& originSO, StateMachine& stateMachine)
      : _originSO(&originSO), _stateMachine(&stateMachine) {}
  State(const State&) = delete;
  State& operator=(const State&) = delete;

  // Transitions first, then actions, each in order.
  void OnStateEnter();
  void OnStateExit();
  void OnUpdate();
  // The first met transition's target. Each call is a new check of the machine, so no statement
  // cached in an earlier one is used.
  bool TryGetTransition(State*& state);

  const StateSO& originSO() const { return *_originSO; }
  const std::string& name() const;
  StateMachine& stateMachine() const { return *_stateMachine; }
  const std::vector<StateTransition>& transitions() const { return _transitions; }
  const std::vector<StateAction*>& actions() const { return _actions; }

 private:
  friend class StateSO;
  friend class TransitionTableSO;

  const StateSO* _originSO;
  StateMachine* _stateMachine;
  std::vector<StateTransition> _transitions;
  std::vector<StateAction*> _actions;  // owned by the machine; shared with other states
};

}  // namespace game
