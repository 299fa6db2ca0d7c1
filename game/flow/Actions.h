#pragma once
// The three game events. Raising one with no subscriber does nothing; subscribers are called
// in subscription order, on the raiser's stack.
#include "engine/core/Event.h"

namespace game {

struct Actions {
  static inline engine::Event<> OnGameStarted;
  static inline engine::Event<> OnGameFailed;
  static inline engine::Event<> OnGameCompleted;
};

}  // namespace game
