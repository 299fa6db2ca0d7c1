// Upgrade tracks: the stored key, the maximum, the whole-number price, and how tracks are read
// from their files, the shipped ones included.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>

#include "support/TempDir.h"
#include "UpgradeFixture.h"
#include "engine/assets/AssetError.h"
#include "game/assets/GameAssets.h"
#include "game/assets/UpgradeAssets.h"

using namespace game;
using game::test::makeTrack;

// Saved levels are stored under this key, so a change to the bracket format or to the identifier
// derived from the name would leave existing saves unread.
TEST(IncrementalData, KeyIsTheNameInBracketsAndTheNameDerivedIdentifier) {
  auto track = makeTrack("SpeedInc", 10, 5);
  EXPECT_EQ(track->key(), "[SpeedInc]" + std::to_string(engine::assetIdOf("SpeedInc")));
}

// Each case binds the track to an engine's preferences, optionally stores a level, then lets
// OnAwake load it. The maximum is matched by closeness, not by "at least": 11 of 10 is not the
// maximum. Floats near 20,000,000 are 2 apart, so a level 10 short is still a different number; it
// is the tolerance that accepts it and rejects one 100 short.
TEST(IncrementalData, LoadsItsLevelAndTellsWhenAtTheMaximum) {
  struct Case {
    int maxLevel;
    int stored;  // -1: nothing stored
    int level;
    bool max;
  };
  // Levels and maximum compare as floats "about equal": far up, a level a few short counts.
  for (Case c : {Case{10, -1, 0, false}, Case{10, 9, 9, false}, Case{10, 10, 10, true},
                 Case{10, 11, 11, false}, Case{20000000, 19999990, 19999990, true},
                 Case{20000000, 19999900, 19999900, false}}) {
    SCOPED_TRACE(c.stored);
    engine::Engine engine{engine::EngineOptions{}};
    auto track = makeTrack("T", 10, c.maxLevel);
    track->bind(engine.prefs());
    // The level has to be stored before OnAwake, which reads it; with -1 the key stays unset and
    // the level starts at 0.
    if (c.stored >= 0) engine.prefs().setInt(track->key(), c.stored);
    int maxCalls = 0, loaded = 0;
    // Both callbacks are attached before loading, so the counts show that OnAwake itself reports
    // the maximum and the finished load, once each.
    track->subscribeLevelMax([&] { ++maxCalls; });
    track->OnInitilazed.subscribe([&] { ++loaded; });
    track->OnAwake();
    EXPECT_EQ(track->CurrentLevel(), c.level);
    EXPECT_EQ(track->IsMax(), c.max);
    EXPECT_EQ(maxCalls, c.max ? 1 : 0);
    EXPECT_EQ(loaded, 1);
    EXPECT_TRUE(track->IsInitilazed);
    // Subscribing once loaded at the maximum calls at once and keeps nothing.
    int late = 0;
    track->subscribeLevelMax([&] { ++late; });
    EXPECT_EQ(late, c.max ? 1 : 0);
    track->OnApplicationQuit();
    EXPECT_FALSE(track->IsInitilazed);
  }
}

// Prices are floored, not truncated, so -0.5 becomes -1. Beyond the int range they stop at its
// ends; the upper one reads 2147483648 because a float cannot hold 2147483647 and rounds it up.
TEST(IncrementalData, PriceIsRoundedDownAndKeptInTheIntegerRange) {
  struct Case {
    float price;
    float whole;
  };
  for (Case c : {Case{99.9f, 99.0f}, Case{150.0f, 150.0f}, Case{-0.5f, -1.0f},
                 Case{1e12f, 2147483648.0f}, Case{-1e12f, -2147483648.0f}}) {
    SCOPED_TRACE(c.price);
    IncrementalData track;
    // Two keys of equal value with flat tangents keep the price constant, so the level plays no
    // part in the result.
    track.priceIncreaseCurve = engine::AnimationCurve({{0, c.price, 0, 0}, {10.7f, c.price, 0, 0}});
    EXPECT_FLOAT_EQ(track.CurrentPriceInt(), c.whole);
    EXPECT_EQ(track.MaxLevelCount(), 10) << "the last key's time, truncated";
  }
}

// Unlike the price, this drops the fraction towards zero: -2.5 gives -2, not -3. Times such as
// 1e10 must be limited before the conversion, since casting an out-of-range float to int is
// undefined in C++.
TEST(IncrementalData, MaxLevelCountIsTheLastKeysTimeKeptInTheIntRange) {
  struct Case {
    float lastTime;
    int max;
  };
  for (Case c : {Case{10.7f, 10}, Case{-2.5f, -2}, Case{1e10f, std::numeric_limits<int>::max()},
                 Case{-1e10f, std::numeric_limits<int>::min()}}) {
    SCOPED_TRACE(c.lastTime);
    IncrementalData track;
    track.priceIncreaseCurve = engine::AnimationCurve({{c.lastTime, 5, 0, 0}});
    EXPECT_EQ(track.MaxLevelCount(), c.max);
  }
}

// The stored level is far past the maximum of 10 and so does not count as being at it.
// IncreaseLevel must therefore stop at the int limit separately, and raise no event when the level
// stays put.
TEST(IncrementalData, ALevelStoredAtTheTopOfTheIntRangeDoesNotWrap) {
  engine::Engine engine{engine::EngineOptions{}};
  auto track = makeTrack("T", 10, 10);
  track->bind(engine.prefs());
  engine.prefs().setInt(track->key(), std::numeric_limits<int>::max());
  track->OnAwake();
  int raised = 0;
  track->OnLevelIncrease.subscribe([&] { ++raised; });
  track->IncreaseLevel();
  EXPECT_EQ(track->CurrentLevel(), std::numeric_limits<int>::max());
  EXPECT_EQ(raised, 0);
}

namespace {

// Loads one track file with the given text and returns the error message, or an empty string if it
// loads. The temporary stream closes at the end of its statement, so the file is fully written
// before the database reads it.
std::string loadError(const std::string& body) {
  engine::test::TempDir dir;
  std::ofstream(dir / "t.json") << body;
  engine::AssetDatabase db;
  registerUpgradeAssets(db);
  try {
    db.load(dir.path());
  } catch (const engine::AssetError& e) {
    return e.what();
  }
  return "";
}

}  // namespace

// Both segments have slope 10: (10 - 0) / 1 and (30 - 10) / 2. The filled tangents therefore match
// the line, and halfway through the first segment the price is 5.
TEST(UpgradeAssets, CurvesReadTheirKeysAndFillMissingTangentsFromTheNeighbours) {
  engine::test::TempDir dir;
  std::ofstream(dir / "t.json") << R"({"type": "IncrementalData", "name": "T",
    "valueIncreaseCurve": [{"time": 0, "value": 1}],
    "priceIncreaseCurve": [{"time": 0, "value": 0}, {"time": 1, "value": 10},
                           {"time": 3, "value": 30, "inTangent": 0, "outTangent": 5}]})";
  engine::AssetDatabase db;
  registerUpgradeAssets(db);
  db.load(dir.path());
  const auto& keys = db.get<IncrementalData>("T").priceIncreaseCurve.keys();
  ASSERT_EQ(keys.size(), 3u);
  EXPECT_FLOAT_EQ(keys[0].outTangent, 10.0f) << "one-sided at the first key";
  EXPECT_FLOAT_EQ(keys[1].inTangent, 10.0f) << "the mean of 10 and 10";
  EXPECT_FLOAT_EQ(keys[2].inTangent, 0.0f) << "written tangents stay";
  EXPECT_FLOAT_EQ(db.get<IncrementalData>("T").priceIncreaseCurve.evaluate(0.5f), 5.0f)
      << "a straight run of points stays straight";
}

TEST(UpgradeAssets, MalformedCurvesNameThePlace) {
  struct Case {
    const char* body;
    const char* where;
  };
  // In the last case both keys cost 10, but the steep outgoing tangent pulls the curve down
  // between them: at time 1 it reaches 10 - 400 * 0.140625 = -46.25. Checking the keys alone would
  // miss this; the error names the key that starts the segment.
  for (
      Case c :
      {Case{
           R"({"type": "IncrementalData", "name": "T", "valueIncreaseCurve": [{"time": 0, "value": 1}],
                         "priceIncreaseCurve": []})",
           "/priceIncreaseCurve"},
       Case{
           R"({"type": "IncrementalData", "name": "T", "valueIncreaseCurve": [{"time": 0, "value": 1}],
                         "priceIncreaseCurve": [{"time": 2, "value": 1}, {"time": 2, "value": 3}]})",
           "/priceIncreaseCurve/1/time"},
       Case{
           R"({"type": "IncrementalData", "name": "T", "priceIncreaseCurve": [{"time": 0, "value": 1}]})",
           "/valueIncreaseCurve"},
       // A negative price would pay the buyer: at a key, and between two keys by their tangents.
       Case{
           R"({"type": "IncrementalData", "name": "T", "valueIncreaseCurve": [{"time": 0, "value": 1}],
                         "priceIncreaseCurve": [{"time": 0, "value": 5}, {"time": 1, "value": -1}]})",
           "/priceIncreaseCurve/1/value: expected a price of 0 or more, found the number -1"},
       Case{
           R"({"type": "IncrementalData", "name": "T", "valueIncreaseCurve": [{"time": 0, "value": 1}],
                         "priceIncreaseCurve": [{"time": 0, "value": 10, "outTangent": -100},
                                                {"time": 4, "value": 10}]})",
           "/priceIncreaseCurve/0: expected a price curve of 0 or more up to the next key, found a "
           "price of"}}) {
    SCOPED_TRACE(c.where);
    // Only a part of the message is matched, so the wording around the place can change freely.
    EXPECT_NE(loadError(c.body).find(c.where), std::string::npos) << loadError(c.body);
  }
}

TEST(UpgradeAssets, ShippedTracksRiseInPriceUpToTheirMaximum) {
  engine::AssetDatabase db;
  // The whole asset directory is loaded, not just the tracks, hence the game's other asset types
  // are registered too, before the load.
  registerGameAssets(db);
  registerUpgradeAssets(db);
  db.load(COURTLINE_ASSETS_DIR);
  for (const char* name : {"SpeedInc", "IncomeInc", "PlayerInc"}) {
    SCOPED_TRACE(name);
    const auto& track = db.get<IncrementalData>(name);
    // A maximum of 0 would skip the loop below and let the test pass without comparing anything.
    ASSERT_GT(track.MaxLevelCount(), 0);
    for (int level = 1; level < track.MaxLevelCount(); ++level) {
      // Prices must rise strictly at each step, while values may stay level. With a maximum of 10,
      // levels 0 to 9 are compared.
      EXPECT_GT(track.GetPriceFromLevel(level), track.GetPriceFromLevel(level - 1)) << level;
      EXPECT_GE(track.GetValueFromLevel(level), track.GetValueFromLevel(level - 1)) << level;
    }
  }
}
