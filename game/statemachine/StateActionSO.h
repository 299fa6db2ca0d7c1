#pragma once
// Action assets. A concrete asset class derives from StateActionSOOf<TheAction> (or from
// StateActionSO when its action needs constructor arguments, such as the asset itself).
#include <memory>
#include <string>

#include "engine/assets/Asset.h"
#include "game/statemachine/CreatedInstances.h"
#include "game/statemachine/StateAction.h"

namespace game {

class StateMachine;

class DescriptionSMActionBaseSO : public engine::Asset {
 public:
  std::string description;  // a note for designers; nothing reads it while playing
};

class StateActionSO : public DescriptionSMActionBaseSO {
 public:
  virtual std::unique_ptr<StateAction> CreateAction() const = 0;
  // The machine's one action for this asset: made, given its origin and awoken on first use.
  StateAction& GetAction(StateMachine& stateMachine, CreatedInstances& createdInstances) const;
};

template <class T>
class StateActionSOOf : public StateActionSO {
 public:
  std::unique_ptr<StateAction> CreateAction() const override { return std::make_unique<T>(); }
};

}  // namespace game
