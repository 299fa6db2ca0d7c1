#pragma once
// The game as one object: the data assets, the engine and the court scene. The window and the
// headless driver both create one and advance it frame by frame.
#include <memory>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Engine.h"

namespace game {

class Game {
 public:
  // Loads the data assets first: a malformed one throws engine::AssetError and the game does
  // not start.
  explicit Game(engine::EngineOptions options);
  ~Game();

  engine::Engine& engine() { return *engine_; }
  engine::AssetDatabase& assets() { return *assets_; }
  void frame(engine::Ticks realDelta = engine::kHeadlessFrame) { engine_->runFrame(realDelta); }
  // The restart button's reload: the scene is rebuilt from the stored values; assets stay.
  void reload() { engine_->scene().reload(); }

 private:
  std::unique_ptr<engine::AssetDatabase> assets_;  // outlives every scene load
  std::unique_ptr<engine::Engine> engine_;
};

}  // namespace game
