// The game's asset loaders: the shipped folder loads, and each kind of bad file stops the load
// with one error naming the file and the JSON path.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/assets/AssetError.h"
#include "support/TempDir.h"
#include "game/assets/GameAssets.h"
#include "game/court/GameValuesSO.h"
#include "game/court/GridSO.h"
#include "game/court/PlayerAuraSO.h"
#include "game/economy/DunkSO.h"
#include "game/statemachine/StateSO.h"
#include "game/statemachine/TransitionTableSO.h"

using namespace game;
namespace fs = std::filesystem;

namespace {

// The smallest action and condition that satisfy the base classes, so the state and table tests
// can build assets without a figure or a scene. Neither keeps any data.
struct Nothing : StateAction {
  void OnUpdate() override {}
};
struct Never : Condition {
  bool Statement() override { return false; }
};
// The asset side of the two types. These are what the database looks up by name, as when a state's
// action list names an action asset.
struct NothingSO : StateActionSOOf<Nothing> {};
struct NeverSO : StateConditionSOOf<Never> {};

// Gives back a database that knows the game's asset types and the two above but has loaded
// nothing, so each test points it at its own folder. The registered strings must equal the "type"
// values in the JSON below.
std::unique_ptr<engine::AssetDatabase> withTestTypes() {
  auto db = std::make_unique<engine::AssetDatabase>();
  registerGameAssets(*db);
  registerStateActionAsset<NothingSO>(*db, "NothingSO");
  registerStateConditionAsset<NeverSO>(*db, "NeverSO");
  return db;
}

// The order matters: "Idle" stands at index 2 of this list, and the case with the overlong action
// list expects its error at /2/actions.
const char* kStates = R"([
  {"type": "NothingSO", "name": "Rest", "description": "stands still"},
  {"type": "NeverSO", "name": "HaveABall"},
  {"type": "StateSO", "name": "Idle", "actions": ["Rest"]},
  {"type": "StateSO", "name": "GetPass"}
])";
// The two rows differ in both ExpectedResult and Operator, so a reader that ignored either field
// and kept one fixed value would be caught.
const char* kTable = R"({"type": "TransitionTableSO", "name": "Figure", "transitions": [
  {"FromState": "Idle", "ToState": "GetPass",
   "Conditions": [{"Condition": "HaveABall", "ExpectedResult": "True", "Operator": "And"}]},
  {"FromState": "GetPass", "ToState": "Idle",
   "Conditions": [{"Condition": "HaveABall", "ExpectedResult": "False", "Operator": "Or"}]}
]})";

}  // namespace

// A load that throws fails this test too, so reaching the first check already means every shipped
// file was accepted.
TEST(GameAssets, ShippedFolderLoadsWithListsLongEnoughForEveryLevel) {
  auto db = loadGameAssets(COURTLINE_ASSETS_DIR);
  const auto& values = db->get<GameValuesSO>("GameValues");
  // The income list needs one more entry than the four lists below. The broken-file cases further
  // down hold the loader to the same minimums, 9 and 8.
  EXPECT_GE(values.IncomeMultiplierForPlayerLevel.size(), 9u);
  for (const auto* list :
       {&values.passIncomeMultiplierForPlayerLevel, &values.passTurnTimeForPlayerLevel,
        &values.shootTurnTimeForPlayerLevel, &values.passWaitTimeForLevel})
    EXPECT_GE(list->size(), 8u);
  // Casts 0 to 5 to the area enum and asks for an index that is not negative, so all six areas
  // must be found in the shipped list.
  for (int a = 0; a < 6; ++a) EXPECT_GE(values.areaIndexOf(GridObject::Area(a)), 0);
  EXPECT_NE(db->find<GridSO>("Grid"), nullptr);
  EXPECT_NE(db->find<PlayerAuraSO>("PlayerAura"), nullptr);
  const auto& dunk = db->get<DunkSO>("Dunk");
  // An index that is valid in the needed-cash list must also be valid in the earnings list; extra
  // earnings do no harm.
  EXPECT_GE(dunk.dunkEarn.size(), dunk.dunkNeededCash.size());
}

// No scene uses the animation controllers yet: a broken one must still stop the start.
TEST(GameAssets, EveryShippedAnimationControllerIsCheckedAtLoad) {
  // Works on a copy, because the loop overwrites files and must not touch the shipped folder.
  engine::test::TempDir dir;
  fs::copy(COURTLINE_ASSETS_DIR, dir.path(), fs::copy_options::recursive);
  for (const auto& entry : fs::directory_iterator(dir / "animation")) {
    SCOPED_TRACE(entry.path());
    const std::string shipped = engine::test::readText(entry.path());
    const size_t at = shipped.find("\"length\": ");
    ASSERT_NE(at, std::string::npos);
    // The searched text is 10 characters long, so the minus lands directly before the first clip's
    // number: a length of 1.5 would become -1.5, still valid JSON but out of range.
    engine::test::writeText(entry.path(), std::string(shipped).insert(at + 10, "-"));
    try {
      loadGameAssets(dir.path());
      ADD_FAILURE() << "loaded";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(entry.path().string() + ": /clips/"), std::string::npos)
          << e.what();
    }
    // Puts the good text back so that only one controller is broken at a time; otherwise a later
    // round could report an earlier file.
    engine::test::writeText(entry.path(), shipped);
  }
  // With everything restored the copy loads, which shows the errors came from the edits and not
  // from the copying.
  EXPECT_NO_THROW(loadGameAssets(dir.path()));
}

// A renamed file, or a renamed asset in it, would leave a scene that cannot be built.
TEST(GameAssets, AnAssetTheSceneNeedsIsALoadErrorWhenMissing) {
  engine::test::TempDir dir;
  fs::copy(COURTLINE_ASSETS_DIR, dir.path(), fs::copy_options::recursive);
  for (const auto& [file, name] : {std::pair{"GameValues.json", "GameValues"},
                                   {"upgrades/SpeedInc.json", "SpeedInc"},
                                   {"upgrades/IncomeInc.json", "IncomeInc"},
                                   {"upgrades/PlayerInc.json", "PlayerInc"},
                                   {"RewardTrack.json", "RewardTrack"},
                                   {"OfflineEarning.json", "OfflineEarning"}}) {
    SCOPED_TRACE(file);
    const fs::path path = dir / file;
    const std::string shipped = engine::test::readText(path);
    // The quotes belong to the search, so a longer string that merely begins with the name is not
    // matched.
    const std::string quoted = std::string("\"") + name + "\"";
    // Round 0 takes the whole file away, round 1 keeps the file but changes the asset's name
    // inside it.
    for (int renamed = 0; renamed < 2; ++renamed) {
      if (renamed) {
        std::string text = shipped;
        // Should the name not occur, find gives npos and replace throws, so the test fails instead
        // of loading an unedited file.
        engine::test::writeText(path, text.replace(text.find(quoted), quoted.size(), "\"Other\""));
      } else {
        // The += works on a temporary copy, so path keeps the usual name for the renaming back and
        // for round 1.
        fs::rename(path, fs::path(path) += ".old");
      }
      try {
        loadGameAssets(dir.path());
        ADD_FAILURE() << "loaded";
      } catch (const engine::AssetError& e) {
        // Said by the check, or by another asset that names it.
        EXPECT_NE(std::string(e.what()).find(quoted), std::string::npos) << e.what();
      }
      if (!renamed) fs::rename(fs::path(path) += ".old", path);
    }
    engine::test::writeText(path, shipped);
  }
  EXPECT_NO_THROW(loadGameAssets(dir.path()));
}

TEST(GameAssets, StateAssetsAndTablesReferToEachOtherByName) {
  engine::test::TempDir dir;
  engine::test::writeText(dir / "table.json", kTable);
  engine::test::writeText(dir / "states.json", kStates);
  auto db = withTestTypes();
  db->load(dir.path());
  const auto& table = db->get<TransitionTableSO>("Figure");
  ASSERT_EQ(table._transitions.size(), 2u);
  // Row 1 is the one with False and Or. The checks compare addresses, so a reference must lead to
  // the very asset the database holds, not to a copy.
  const auto& row = table._transitions[1];
  EXPECT_EQ(row.FromState, db->find<StateSO>("GetPass"));
  EXPECT_EQ(row.ToState, db->find<StateSO>("Idle"));
  ASSERT_EQ(row.Conditions.size(), 1u);
  EXPECT_EQ(row.Conditions[0].Condition, db->find<StateConditionSO>("HaveABall"));
  EXPECT_EQ(row.Conditions[0].ExpectedResult, TransitionTableSO::Result::False);
  EXPECT_EQ(row.Conditions[0].Operator, TransitionTableSO::Operator::Or);
  EXPECT_EQ(db->get<StateSO>("Idle")._actions.at(0), db->find<StateActionSO>("Rest"));
  EXPECT_EQ(db->get<NothingSO>("Rest").description, "stands still");
}

TEST(GameAssets, BrokenFilesStopTheLoadWithTheFileAndThePath) {
  const std::string values =
      engine::test::readText(fs::path(COURTLINE_ASSETS_DIR) / "GameValues.json");
  // Replaces the first match in the shipped values, so each case differs from a good file in one
  // place. A missing match is reported with its text, and replace then throws on npos.
  auto edit = [&](const std::string& from, const std::string& to) {
    std::string text = values;
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return text.replace(at, from.size(), to);
  };
  struct Case {
    std::string file;
    std::string text;
    std::string path;
    std::string expected;
  };
  // A state whose action list was pasted 10,000 times: every figure would walk it every frame.
  std::string repeated = "\"Rest\"";
  // Starts at 1 because the string already holds one name, which gives 10,000 in total against a
  // limit of 32.
  for (int i = 1; i < 10000; ++i) repeated += ", \"Rest\"";
  std::string longStates = kStates;
  longStates.replace(longStates.find("[\"Rest\"]"), 8, "[" + repeated + "]");
  const std::string upgrade =
      engine::test::readText(fs::path(COURTLINE_ASSETS_DIR) / "upgrades/SpeedInc.json");
  const size_t firstValue = upgrade.find("\"value\":") + 8;
  std::string negativeSpeed = upgrade;
  // Skips the spaces after the colon so the minus touches the digit; "- 5" would be invalid JSON
  // and fail for another reason than "-5".
  negativeSpeed.insert(upgrade.find_first_not_of(' ', firstValue), "-");
  const char* offline = R"({"type": "OfflineEarningSO", "name": "O", "ratePerSecond": 0.1,
                            "maxSecond": 7200, "delay": 1e30, "effectDuration": 1})";
  // Paths count from 0: the -16 is the fifth number, hence /4. Errors about the file as a whole,
  // such as a repeated key or bad syntax, carry the path "/". In the table cases the first
  // "ToState": "Idle" is in row 1 and the first "HaveABall" condition in row 0. "Rest" does exist,
  // but as an action, so a name of the wrong kind is refused like an unknown one.
  const Case cases[] = {
      {"GameValues.json", edit("\"defaultPassIncome\": 1,", "\"defaultPassIncome\": -1,"),
       "/defaultPassIncome", "a number from 0 to"},
      {"GameValues.json", edit("[1, 2, 4, 8, 16, 32, 64, 128]", "[1, 2, 4, 8, -16, 32, 64, 128]"),
       "/passIncomeMultiplierForPlayerLevel/4", "a number from 0 to"},
      {"GameValues.json", edit("\"area2ShootIncomeMultiply\": 2.5", "\"area2ShootIncomeMultiply\": -2.5"),
       "/area2ShootIncomeMultiply", "a number from 0 to"},
      {"SpeedInc.json", negativeSpeed, "/valueIncreaseCurve/0/value", "a value of 0 or more"},
      {"offline.json", offline, "/delay", "a number from 0 to 10"},
      {"states.json", longStates, "/2/actions", "a list of at most 32 names of action assets"},
      {"GameValues.json", edit("\"defaultShootIncome\": 3,", "\"defaultShootIncome\": 3, \"defaultShootIncome\": 4,"),
       "/", "each key once in an object"},
      {"GameValues.json", edit("\"defaultShootIncome\": 3,", ""), "/defaultShootIncome",
       "a number"},
      {"GameValues.json",
       edit("[1, 2, 4, 8, 16, 32, 64, 128, 256]", "[1, 2, 4, 8, 16, 32, 64, 128]"),
       "/IncomeMultiplierForPlayerLevel", "a list of at least 9 numbers"},
      {"GameValues.json", edit("[1.0, 0.9, 0.8, 0.7, 0.6, 0.5, 0.45, 0.4]", "[1.0]"),
       "/passWaitTimeForLevel", "a list of at least 8 numbers"},
      {"GameValues.json", edit("\"area5\", \"area6\"]", "\"area5\", \"area5\"]"), "/areas/5",
       "each of the six areas once among the first six entries"},
      {"GameValues.json", edit("\"area6\"]", "\"area7\"]"), "/areas/5",
       "one of \"startArea\" \"area2\" \"area3\" \"area4\" \"area5\" \"area6\""},
      {"GameValues.json",
       edit("\"startAreaShootPossibilityPercent\": 25",
            "\"startAreaShootPossibilityPercent\": 160"),
       "/startAreaShootPossibilityPercent", "a percentage from 0 to 100"},
      {"GameValues.json", edit("\"defaultPassIncome\": 1,", "\"defaultPassIncome\": 1"), "/",
       "valid JSON"},
      {"Grid.json", R"({"type": "GridSO", "name": "G", "availableColor": "#12",
                        "notAvailableColor": "red", "inactiveColor": [0, 0, 0, 1], "mergeColor": "red"})",
       "/availableColor", "a colour"},
      {"table.json",
       std::string(kTable).replace(std::string(kTable).find("\"ToState\": \"Idle\""), 17,
                                   "\"ToState\": \"Ilde\""),
       "/transitions/1/ToState", "the name of a StateSO asset"},
      {"table.json",
       std::string(kTable).replace(std::string(kTable).find("\"Condition\": \"HaveABall\""), 24,
                                   "\"Condition\": \"Rest\""),
       "/transitions/0/Conditions/0/Condition", "the name of a StateConditionSO asset"},
      {"Dunk.json",
       R"({"type": "DunkSO", "name": "D", "dunkNeededCash": [100, 0], "dunkEarn": [50, 80]})",
       "/dunkNeededCash/1", "an amount above 0"},
      {"Dunk.json",
       R"({"type": "DunkSO", "name": "D", "dunkNeededCash": [100, 250], "dunkEarn": [50]})",
       "/dunkEarn", "a list of at least 2 numbers"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    engine::test::TempDir dir;
    // The good states go in first and the case's own file last, so a case for states.json
    // overwrites them. The other way round the broken text would be lost.
    engine::test::writeText(dir / "states.json", kStates);
    if (c.file != "table.json") engine::test::writeText(dir / "table.json", kTable);
    engine::test::writeText(dir / c.file, c.text);
    // A fresh database for each case, so no asset from an earlier load can satisfy a reference.
    auto db = withTestTypes();
    try {
      db->load(dir.path());
      ADD_FAILURE() << "loaded";
    } catch (const engine::AssetError& e) {
      EXPECT_EQ(e.file(), (dir / c.file).string());
      EXPECT_EQ(e.path(), c.path);
      // Compares only the beginning, so "a number from 0 to" matches whatever upper limit follows.
      // A message shorter than the expected text still fails.
      EXPECT_EQ(e.expected().substr(0, c.expected.size()), c.expected);
      EXPECT_EQ(std::string(e.what()).find('\n'), std::string::npos) << "one line";
    }
  }
}
