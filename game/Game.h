#pragma once
// The game as one object: the engine, the data assets and the court scene. The window and the
// headless driver both create one and advance it frame by frame.
#include <memory>

#include "engine/core/Engine.h"

namespace game {

class Game {
 public:
  // Throws when a data asset is malformed: the game does not start on bad data.
  explicit Game(engine::EngineOptions options);
  ~Game();

  engine::Engine& engine() { return *engine_; }
  void frame(engine::Ticks realDelta = engine::kHeadlessFrame) { engine_->runFrame(realDelta); }
  // The restart button's reload: the scene is rebuilt from the stored values; assets stay.
  void reload() { engine_->scene().reload(); }

 private:
  std::unique_ptr<engine::Engine> engine_;
};

}  // namespace game
