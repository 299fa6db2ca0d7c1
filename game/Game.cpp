#include "game/Game.h"

#include "game/content/Content.h"

namespace game {

Game::Game(engine::EngineOptions options)
    : engine_(std::make_unique<engine::Engine>(std::move(options))) {
  engine_->scene().load(buildCourtScene);
}

Game::~Game() = default;

}  // namespace game
