#pragma once
// A condition of the figure's state machine, and one use of it in a transition.
//
// One Condition object exists per condition asset per machine and is shared by every transition
// that uses the asset; its statement is cached for the rest of the machine's check in a frame, so
// Statement() runs at most once per machine per frame however many transitions ask. The machine
// numbers its checks, and a statement cached in an earlier check is simply not the current one:
// nothing is cleared after a check.
#include <cstdint>

#include "game/statemachine/IStateComponent.h"

namespace game {

class StateConditionSO;
class StateMachine;

class Condition : public IStateComponent {
 public:
  virtual bool Statement() = 0;
  // Called once, while the machine builds its graph; the place to look up components.
  virtual void Awake(StateMachine&) {}
  void OnStateEnter() override {}
  void OnStateExit() override {}

  // The statement as of the machine's check numbered `check` (from 1 on).
  bool GetStatement(uint64_t check) {
    if (_checkedAt == check) return _cachedStatement;
    _checkedAt = check;
    _cachedStatement = Statement();
    return _cachedStatement;
  }
  const StateConditionSO* OriginSO() const { return _originSO; }

 private:
  friend class StateConditionSO;
  uint64_t _checkedAt = 0;  // the check the cached statement belongs to; none is numbered 0
  bool _cachedStatement = false;
  const StateConditionSO* _originSO = nullptr;
};

// A condition as one table row uses it: the expected result belongs to the use, so one shared
// condition can be expected true in one row and false in another.
class StateCondition {
 public:
  StateCondition(StateMachine& stateMachine, Condition& condition, bool expectedResult)
      : _stateMachine(&stateMachine), _condition(&condition), _expectedResult(expectedResult) {}

  bool IsMet(uint64_t check) const { return _condition->GetStatement(check) == _expectedResult; }
  Condition& condition() const { return *_condition; }
  bool expectedResult() const { return _expectedResult; }
  StateMachine& stateMachine() const { return *_stateMachine; }

 private:
  StateMachine* _stateMachine;
  Condition* _condition;
  bool _expectedResult;
};

}  // namespace game
