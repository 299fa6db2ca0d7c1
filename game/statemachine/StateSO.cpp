/*
 * Builds one machine's runtime State from a shared asset. GetState looks the asset up in
 * createdInstances, and on a miss makes the State, registers it and fills its actions through
 * GetActions. One createdInstances must serve the whole build, because it is what keeps two
 * references to an asset on one State.
 */
#include "game/statemachine/StateSO.h"

#include <memory>
#include <stdexcept>

#include "game/statemachine/State.h"
#include "game/statemachine/StateActionSO.h"
#include "game/statemachine/StateMachine.h"

namespace game {

State& StateSO::GetState(StateMachine& stateMachine, CreatedInstances& createdInstances) const {
  if (auto it = createdInstances.states.find(this); it != createdInstances.states.end())
    return *it->second;
  State& state = stateMachine.keep(std::make_unique<State>(*this, stateMachine));
  // Registered before the actions are made, so the graph can reach this state while they are.
  createdInstances.states.emplace(this, &state);
  state._actions = GetActions(_actions, stateMachine, createdInstances);
  return state;
}

std::vector<StateAction*> StateSO::GetActions(
    const std::vector<const StateActionSO*>& scriptableActions, StateMachine& stateMachine,
    CreatedInstances& createdInstances) {
  std::vector<StateAction*> actions;
  actions.reserve(scriptableActions.size());
  for (const StateActionSO* so : scriptableActions) {
    // An empty entry throws instead of being skipped, so the result matches the asset's list in
    // length and order.
    if (!so) throw std::invalid_argument("a state lists an empty action");
    actions.push_back(&so->GetAction(stateMachine, createdInstances));
  }
  return actions;
}

}  // namespace game
