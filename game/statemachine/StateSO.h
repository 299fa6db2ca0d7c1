#pragma once
// A state asset: the actions that run while the state is current, in order. Its name is the
// state's name ("Idle", "HoldByPlayer", ... are compared by other parts of the game).
#include <vector>

#include "engine/assets/Asset.h"
#include "game/statemachine/CreatedInstances.h"

namespace game {

class State;
class StateAction;
class StateActionSO;
class StateMachine;

class StateSO : public engine::Asset {
 public:
  std::vector<const StateActionSO*> _actions;

  // This asset's State in the machine being built, made (with its actions) on first use. The
  // State is registered before its actions are made.
  State& GetState(StateMachine& stateMachine, CreatedInstances& createdInstances) const;
  static std::vector<StateAction*> GetActions(
      const std::vector<const StateActionSO*>& scriptableActions, StateMachine& stateMachine,
      CreatedInstances& createdInstances);
};

}  // namespace game
