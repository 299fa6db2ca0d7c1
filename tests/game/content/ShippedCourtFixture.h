#pragma once
// The game's own scene built from the shipped assets in a fresh data folder, two frames in:
// the court as a player first meets it.
#include <gtest/gtest.h>

#include <memory>

#include "../../engine/persist/TempDir.h"
#include "engine/core/Engine.h"
#include "game/assets/GameAssets.h"
#include "game/content/Content.h"

namespace game::test {

struct ShippedCourtFixture : ::testing::Test {
  std::unique_ptr<engine::AssetDatabase> assets = loadGameAssets(COURTLINE_ASSETS_DIR);
  engine::test::TempDir data;
  engine::Engine engine{
      engine::EngineOptions{.dataDir = data.path(), .assetsDir = COURTLINE_ASSETS_DIR}};

  void SetUp() override {
    engine.scene().load([this](engine::Scene& s) { buildCourtScene(s, *assets); });
    frames(2);
  }
  void TearDown() override { engine.quit(); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.runFrame(engine::kHeadlessFrame);
  }
};

}  // namespace game::test
