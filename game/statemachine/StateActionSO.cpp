/*
 * Looks the asset up in the build's map and makes an action only on a miss.
 */
#include "game/statemachine/StateActionSO.h"

#include "game/statemachine/StateMachine.h"

namespace game {

StateAction& StateActionSO::GetAction(StateMachine& stateMachine,
                                      CreatedInstances& createdInstances) const {
  if (auto it = createdInstances.actions.find(this); it != createdInstances.actions.end())
    return *it->second;
  StateAction& action = stateMachine.keep(CreateAction());
  // The map entry and the origin are set before Awake(), so Awake() can already use OriginSO().
  createdInstances.actions.emplace(this, &action);
  action._originSO = this;
  action.Awake(stateMachine);
  return action;
}

}  // namespace game
