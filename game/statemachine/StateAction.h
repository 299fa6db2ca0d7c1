#pragma once
// Behaviour that runs every frame while its state is current. One object exists per action
// asset per machine; two states that list the same asset share it.
#include "game/statemachine/IStateComponent.h"

namespace game {

class StateActionSO;
class StateMachine;

class StateAction : public IStateComponent {
 public:
  virtual void OnUpdate() = 0;
  // Called once, while the machine builds its graph; the place to look up components.
  virtual void Awake(StateMachine&) {}
  void OnStateEnter() override {}
  void OnStateExit() override {}

  const StateActionSO* OriginSO() const { return _originSO; }

 private:
  friend class StateActionSO;
  const StateActionSO* _originSO = nullptr;
};

}  // namespace game
