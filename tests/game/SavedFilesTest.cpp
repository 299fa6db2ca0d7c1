// Stored files of every released format version, kept under tests/game/data/: each must still
// load into the game state it was saved from, so a later change cannot lose a player's progress
// silently. Version 1 was saved by a session after the tutorial that bought two figures (on the
// first two start slots) and a level of speed and of income, filled the reward track to 0.4 (its
// first gift given), ran a dunk show, went to level 3, switched sound and vibration off, muted
// and quit at 10:00:01 (UTC) on 2026-01-01.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/persist/PrefStore.h"
#include "engine/persist/SaveFile.h"
#include "support/TempDir.h"
#include "engine/audio/Audio.h"
#include "game/Game.h"
#include "game/court/Basketballer.h"
#include "game/court/GameControl.h"
#include "game/court/GridObject.h"
#include "game/economy/IncrementalData.h"
#include "game/economy/DunkControl.h"
#include "game/economy/IngamePassManager.h"
#include "game/economy/MoneyControlManager.h"
#include "game/economy/OfflineEarningManager.h"
#include "game/economy/RewardTrackGifts.h"
#include "game/flow/LevelManager.h"
#include "game/flow/SoundManager.h"
#include "game/flow/VibrationManager.h"

using namespace game;

namespace {

const std::filesystem::path kData = std::filesystem::path(__FILE__).parent_path() / "data";

std::unique_ptr<Game> startWith(const engine::test::TempDir& dir, const char* version,
                                const char* clock) {
  for (const char* file : {"prefs.json", "save.json"})
    std::filesystem::copy_file(kData / version / file, dir / file,
                               std::filesystem::copy_options::overwrite_existing);
  engine::EngineOptions options;
  options.dataDir = dir.path();
  options.assetsDir = COURTLINE_ASSETS_DIR;
  options.clockStart = engine::parseDateTime(clock).value();
  auto game = std::make_unique<Game>(options);
  game->frame();
  return game;
}

int level(Game& game, const char* track) {
  return game.assets().get<IncrementalData>(track).CurrentLevel();
}

void expectVersionOneState(Game& game) {
  engine::Scene& scene = game.engine().scene();
  EXPECT_FLOAT_EQ(MoneyControlManager::Instance(scene)->currentMoney, 264.0f);
  EXPECT_EQ(level(game, "PlayerInc"), 2);
  EXPECT_EQ(level(game, "SpeedInc"), 1);
  EXPECT_EQ(level(game, "IncomeInc"), 1);
  auto track = IngamePassManager::Instance(scene);
  EXPECT_EQ(track->index, 0);
  EXPECT_FLOAT_EQ(track->fillableImage->fillAmount(), 0.4f);
  EXPECT_EQ(scene.findFirst<RewardTrackGifts>()->paid(), 1);
  EXPECT_EQ(SoundManager::IsSoundsEnabled(game.engine()), 0);
  EXPECT_EQ(VibrationManager::IsVibrationEnabled(game.engine()), 0);
  EXPECT_EQ(game.engine().audio().volume(), 0.0f);  // muted
  EXPECT_EQ(DunkControl::Instance(scene)->dunkCount, 1);
  EXPECT_EQ(LevelManager::Instance(scene)->level, 2);
  // The court: the slots find their keys again and rebuild their figures.
  const auto& slots = GameControl::Instance(scene)->grids;
  ASSERT_EQ(slots.size(), 30u);
  for (size_t i = 0; i < slots.size(); ++i) {
    const Basketballer* figure = slots[i]->currentBasketballer.get();
    if (i < 2) {
      ASSERT_NE(figure, nullptr) << "slot " << i;
      EXPECT_EQ(figure->level, 0);
    } else {
      EXPECT_EQ(figure, nullptr) << "slot " << i;
    }
  }
  EXPECT_EQ(OfflineEarningManager::PassedSecond(scene), 1800);
}

}  // namespace

TEST(SavedFilesTest, VersionOneLoadsIntoTheStateItWasSavedFrom) {
  engine::test::TempDir dir;
  auto game = startWith(dir, "v1", "2026-01-01T10:30:01.366666+00:00");
  expectVersionOneState(*game);
  // Nothing was set aside as unreadable.
  EXPECT_FALSE(std::filesystem::exists(dir / "prefs.json.corrupt-1"));
  EXPECT_FALSE(std::filesystem::exists(dir / "save.json.corrupt-1"));
}

TEST(SavedFilesTest, TodaysFilesWrittenBackLoadTheSame) {
  engine::test::TempDir dir;
  auto game = startWith(dir, "v1", "2026-01-01T10:30:01.366666+00:00");
  game->engine().quit();
  game.reset();
  // The rewritten files hold the same progress; the clock is what the last quit saved.
  engine::EngineOptions options;
  options.dataDir = dir.path();
  options.assetsDir = COURTLINE_ASSETS_DIR;
  engine::SaveFile save(dir / "save.json");
  ASSERT_EQ(save.load(), engine::StoreFile::LoadResult::Loaded);
  options.clockStart = save.loadDateTime("OfflineEarning", {}) + std::chrono::minutes(30);
  Game again(options);
  again.frame();
  expectVersionOneState(again);
}
