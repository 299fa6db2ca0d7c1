#pragma once
// What one machine's build has made so far, by the asset it was made from: it is what makes each
// state, action and condition asset yield exactly one runtime object per machine. One is made per
// build and dropped after it; the objects themselves belong to the machine.
#include <unordered_map>

namespace game {

class Condition;
class State;
class StateAction;
class StateActionSO;
class StateConditionSO;
class StateSO;

struct CreatedInstances {
  std::unordered_map<const StateSO*, State*> states;
  std::unordered_map<const StateActionSO*, StateAction*> actions;
  std::unordered_map<const StateConditionSO*, Condition*> conditions;
};

}  // namespace game
