// Every stored number that picks an entry of a list or counts a loop, written out of its range
// (one past each end and the ends of the int range) into the preference file, then the game
// started and played where the number is used. Nothing may crash or misbehave under the
// sanitizers, and no error may be contained; each owner's rule holds where it leads somewhere
// valid, and a number it would take out of a list is read as the nearest valid one.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "support/TempDir.h"
#include "engine/persist/PrefStore.h"
#include "game/Game.h"
#include "game/court/Basketballer.h"
#include "game/court/GridObject.h"
#include "game/economy/DunkControl.h"
#include "game/economy/IncrementalData.h"
#include "game/economy/IngamePassManager.h"
#include "game/economy/RewardTrackGifts.h"
#include "game/flow/LevelManager.h"

using namespace game;
using testing::internal::CaptureStderr;
using testing::internal::GetCapturedStderr;

namespace {

std::unique_ptr<Game> start(const engine::test::TempDir& dir) {
  return std::make_unique<Game>(engine::EngineOptions{.dataDir = dir.path(),
                                                      .assetsDir = COURTLINE_ASSETS_DIR});
}

void frames(Game& game, int n) {
  for (int i = 0; i < n; ++i) game.frame();
}

engine::Scene& scene(Game& game) { return game.engine().scene(); }

GridObject& firstSlot(Game& game) {
  return *scene(game).findAll<GridObject>().at(0);
}

int slotLevel(Game& game) {
  const Basketballer* figure = firstSlot(game).currentBasketballer.get();
  return figure ? figure->level : -1;
}

IncrementalData& track(Game& game, const char* name) {
  return game.assets().get<IncrementalData>(name);
}

int periods(Game& game) { return int(IngamePassManager::Instance(scene(game))->PassesList.size()); }

int clampTo(int value, int low, int high) { return std::max(low, std::min(value, high)); }

struct StoredNumber {
  const char* what;
  std::function<std::string(Game&)> keyOf;
  int low, high;  // its valid range in the shipped game
  // Plays where the number is used, then checks what came of `stored`.
  std::function<void(Game&, int stored)> playAndCheck;
  std::string key = {};  // as the game builds it (slot and track keys come from identifiers)
};

// Plays the upgrade track `name`: the level read is the stored one (a level past the top is no
// maximum, and buying goes on), and a purchase adds one unless the int range ends.
StoredNumber upgrade(const char* name) {
  return {name, [name](Game& g) { return track(g, name).key(); }, 0,
          0,  // filled in by the test from the track's curve
          [name](Game& g, int stored) {
            IncrementalData& t = track(g, name);
            EXPECT_EQ(t.CurrentLevel(), stored);
            const bool canBuy = !t.IsMax() && stored < INT_MAX;
            t.IncreaseLevel();
            frames(g, 120);  // incomes and speeds follow the level
            EXPECT_EQ(t.CurrentLevel(), canBuy ? stored + 1 : stored);
          }};
}

std::vector<StoredNumber> storedNumbers() {
  return {
    // A slot's level: -1 is an empty slot; a level past the figures' is the top one, and one
    // below -1 an empty slot.
    {"slot level", [](Game& g) { return firstSlot(g).key(); }, -1, Basketballer::kLevels - 1,
     [](Game& g, int stored) {
       EXPECT_EQ(slotLevel(g), clampTo(stored, -1, Basketballer::kLevels - 1));
       frames(g, 300);  // the figure plays its line; the slot stores what stands on it
       EXPECT_EQ(g.engine().prefs().getInt(firstSlot(g).key()), slotLevel(g));
     }},
    upgrade("SpeedInc"),
    upgrade("IncomeInc"),
    upgrade("PlayerInc"),
    // The period on show: the nearest that exists; completing it moves on by the track's rule.
    {"reward-track period", [](Game&) { return IngamePassManager::IndexKey; }, 0, 0,
     [](Game& g, int stored) {
       auto manager = IngamePassManager::Instance(scene(g));
       EXPECT_EQ(manager->index, clampTo(stored, 0, periods(g) - 1));
       manager->SetFillAmount(1.0f, 0.0f, false);
       frames(g, 5);
       EXPECT_GE(manager->index, 0);
       EXPECT_LT(manager->index, periods(g));
     }},
    // Gifts already given in the period: none below 0, and past the period's gifts none due.
    {"reward-track gifts given", [](Game&) { return RewardTrackGifts::PaidKey; }, 0, 0,
     [](Game& g, int stored) {
       auto manager = IngamePassManager::Instance(scene(g));
       manager->SetFillAmount(0.99f, 0.0f, false);
       frames(g, 5);
       const int paid = scene(g).findFirst<RewardTrackGifts>()->paid();
       EXPECT_GE(paid, 0);
       if (stored > 0) {
         EXPECT_EQ(paid, stored);
       }
     }},
    // The level: any int picks a level template by its remainder; the label counts on.
    {"level", [](Game&) { return LevelManager::LevelKey; }, 0, INT_MAX,
     [](Game& g, int stored) {
       auto levels = LevelManager::Instance(scene(g));
       EXPECT_EQ(levels->level, stored);
       levels->NextLevel();
       levels->PreviousLevel();
       levels->PreviousLevel();
       frames(g, 5);
       // Saturated at both ends of the int range.
       const long long expected = std::min<long long>(stored + 1LL, INT_MAX) - 2;
       EXPECT_EQ(levels->level, std::max<long long>(expected, INT_MIN));
     }},
    // Dunks done: the count goes on as stored; below 0 the first threshold serves, past the
    // lists the last, and a show at the top of the int range stays there.
    {"dunk count", [](Game&) { return DunkControl::DunkCountKey; }, 0, 0,
     [](Game& g, int stored) {
       auto dunk = DunkControl::Instance(scene(g));
       frames(g, 2);
       EXPECT_EQ(dunk->dunkCount, stored);
       dunk->IncreaseBar(1e30f);
       frames(g, 60 * 12);  // the whole show
       EXPECT_EQ(dunk->dunkCount, stored == INT_MAX ? INT_MAX : stored + 1);
     }},
  };
}

// The numbers with their keys and the ranges that come from the shipped data, found once.
const std::vector<StoredNumber>& numbers() {
  static const std::vector<StoredNumber> found = [] {
    std::vector<StoredNumber> numbers = storedNumbers();
    engine::test::TempDir dir;
    auto game = start(dir);
    for (StoredNumber& number : numbers) {
      number.key = number.keyOf(*game);
      const std::string name = number.what;
      if (name.ends_with("Inc")) number.high = track(*game, number.what).MaxLevelCount();
      if (name == "reward-track period") number.high = periods(*game) - 1;
      if (name == "reward-track gifts given")
        number.high = int(scene(*game).findFirst<RewardTrackGifts>()->rewards->periods.at(0).size());
      if (name == "dunk count") number.high = INT_MAX;
    }
    return numbers;
  }();
  return found;
}

// Each number stored one past each end of its range and at the ends of the int range.
enum class Stored { BelowRange, AboveRange, IntMin, IntMax };

int value(const StoredNumber& number, Stored stored) {
  switch (stored) {
    case Stored::BelowRange: return number.low - 1;
    case Stored::AboveRange: return number.high + (number.high < INT_MAX ? 1 : 0);
    case Stored::IntMin: return INT_MIN;
    case Stored::IntMax: return INT_MAX;
  }
  return 0;
}

struct StoredRangeTest : ::testing::TestWithParam<std::tuple<size_t, Stored>> {};

const char* const kStoredNames[] = {"BelowRange", "AboveRange", "IntMin", "IntMax"};
void PrintTo(Stored stored, std::ostream* out) { *out << kStoredNames[size_t(stored)]; }

std::string rowName(const ::testing::TestParamInfo<StoredRangeTest::ParamType>& info) {
  std::string name = storedNumbers().at(std::get<0>(info.param)).what;
  std::erase_if(name, [](char c) { return c == ' ' || c == '-'; });
  return name + "_" + kStoredNames[size_t(std::get<1>(info.param))];
}

TEST_P(StoredRangeTest, NumberOutOfRangeIsUsedSafely) {
  const StoredNumber& number = numbers().at(std::get<0>(GetParam()));
  const int stored = value(number, std::get<1>(GetParam()));
  SCOPED_TRACE(std::string(number.what) + " stored as " + std::to_string(stored));
  engine::test::TempDir dir;
  {
    engine::PrefStore prefs(dir / "prefs.json");
    prefs.setInt(GridObject::kTutorialPlayedKey, 1);
    prefs.setInt(number.key, stored);
    ASSERT_TRUE(prefs.flush());
  }
  CaptureStderr();
  auto game = start(dir);
  frames(*game, 2);
  number.playAndCheck(*game, stored);
  game->engine().quit();
  game.reset();
  const std::string said = GetCapturedStderr();
  EXPECT_EQ(said.find("[error]"), std::string::npos) << said;
}

INSTANTIATE_TEST_SUITE_P(
    Numbers, StoredRangeTest,
    ::testing::Combine(::testing::Range(size_t(0), storedNumbers().size()),
                       ::testing::Values(Stored::BelowRange, Stored::AboveRange, Stored::IntMin,
                                         Stored::IntMax)),
    rowName);

}  // namespace
