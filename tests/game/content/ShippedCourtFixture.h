#pragma once
// The game's own scene built from the shipped assets in a fresh data folder, two frames in:
// the court as a player first meets it.
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include <glm/glm.hpp>

#include "support/TempDir.h"
#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/persist/PrefStore.h"
#include "game/assets/GameAssets.h"
#include "game/behaviours/RagdollActions.h"
#include "game/content/Content.h"
#include "game/court/Basketballer.h"
#include "game/court/GameControl.h"
#include "game/court/GridObject.h"
#include "support/Frames.h"

namespace game::test {

struct ShippedCourtFixture : ::testing::Test, support::FrameSteps<ShippedCourtFixture> {
  std::unique_ptr<engine::AssetDatabase> assets = loadGameAssets(COURTLINE_ASSETS_DIR);
  engine::test::TempDir data;
  engine::Engine engine{
      engine::EngineOptions{.dataDir = data.path(), .assetsDir = COURTLINE_ASSETS_DIR}};

  void SetUp() override {
    engine.scene().load([this](engine::Scene& s) { buildCourtScene(s, *assets); });
    frames(2);
  }
  void TearDown() override { engine.quit(); }
};

// The same court with a stored court of the test's choosing, and a finger to carry figures over it.
struct StoredCourtFixture : ShippedCourtFixture {
  GameControl& control() { return *GameControl::Instance(engine.scene()); }
  GridObject& slot(size_t i) { return *control().grids.at(i); }
  Basketballer* figureOn(size_t i) { return slot(i).currentBasketballer.get(); }

  // A court stored after the tutorial, slot -> level, rebuilt by a reload.
  void storeCourt(const std::map<size_t, int>& levels) {
    engine::PrefStore& prefs = engine.prefs();
    prefs.setInt(GridObject::kTutorialPlayedKey, 1);
    for (size_t i = 0; i < control().grids.size(); ++i) {
      const auto it = levels.find(i);
      prefs.setInt(slot(i).key(), it == levels.end() ? -1 : it->second);
    }
    engine.scene().reload();
    frames(90);
  }

  engine::vec2 screenOf(engine::vec3 world) {
    const engine::vec3 p = engine::Camera::main(engine.scene())->worldToScreenPoint(world);
    return {p.x, p.y};
  }
  // The pointer goes down on the figure on `from`, then moves over the floor point that holds
  // the figure over slot `to` (it hangs ahead of the pointer) in `steps` frames, and lifts.
  void pickUp(size_t from) {
    engine.input().injectPointer(true,
                                 screenOf(figureOn(from)->transform().position() + engine::kUp));
    frames(1);
  }
  void carryOver(size_t to, int steps = 30) {
    const engine::vec3 at = slot(to).transform().position();
    const engine::vec2 start = engine.input().pointerPosition();
    const engine::vec2 end = screenOf({at.x, 0, at.z - RagdollOpenAction::kForwardOffset});
    for (int i = 1; i <= steps; ++i) {
      engine.input().injectPointerPosition(glm::mix(start, end, float(i) / float(steps)));
      frames(1);
    }
  }
  void release() {
    engine.input().injectPointer(false, engine.input().pointerPosition());
    frames(1);
  }
};

}  // namespace game::test
