#pragma once
// The three game events. Raising one with no subscriber does nothing; subscribers are called
// in subscription order, on the raiser's stack.
//
// Each engine has its own three, reached through the scene game code runs in:
// `Actions::OnGameStarted(scene()).raise()`. Two games in one process (the tests) never hear
// each other, and a handler left behind goes with its engine.
#include "engine/core/Engine.h"
#include "engine/core/Event.h"

namespace game {

class Actions {
 public:
  static engine::Event<>& OnGameStarted(engine::Scene& scene) { return of(scene).started_; }
  static engine::Event<>& OnGameFailed(engine::Scene& scene) { return of(scene).failed_; }
  static engine::Event<>& OnGameCompleted(engine::Scene& scene) { return of(scene).completed_; }

 private:
  static Actions& of(engine::Scene& scene) { return scene.engine().local<Actions>(); }

  engine::Event<> started_, failed_, completed_;
};

}  // namespace game
