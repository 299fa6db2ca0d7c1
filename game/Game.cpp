#include "game/Game.h"

#include "game/assets/GameAssets.h"
#include "game/content/Content.h"

namespace game {

Game::Game(engine::EngineOptions options)
    : assets_(loadGameAssets(options.assetsDir)),
      engine_(std::make_unique<engine::Engine>(std::move(options))) {
  engine_->scene().load([this](engine::Scene& scene) { buildCourtScene(scene, *assets_); });
}

Game::~Game() {
  // The scene's components refer to the assets: they go first.
  engine_.reset();
}

}  // namespace game
