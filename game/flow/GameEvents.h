#pragma once
// A listener of the three game events while it is enabled. Its handlers are hooks for reactions
// to a start, a win or a fail, and change nothing yet.
#include "engine/core/Component.h"

namespace game {

class GameEvents : public engine::Component {
 public:
  void OnGameStarted() {}
  void OnGameCompleted() {}
  void OnGameFailed() {}

 protected:
  void onEnable() override;
  void onDisable() override;
};

}  // namespace game
