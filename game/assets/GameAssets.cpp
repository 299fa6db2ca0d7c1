/*
 * Loads the asset folder into a database that is ready for the court scene, or throws.
 * loadGameAssets sets the order: register a reader for each type, load the folder through those
 * readers, then check that the assets the scene asks for by name are there. The readers here cover
 * the game values, the court colours and the state machine; the other groups are registered by
 * their own functions. States, tables and conditions are linked by plain pointers into the
 * database, so it has to outlive whatever uses them.
 */
#include "game/assets/GameAssets.h"

#include "game/assets/BehaviourAssets.h"
#include "game/assets/DevAssets.h"
#include "game/assets/DunkAssets.h"
#include "game/assets/EconomyAssets.h"
#include "game/assets/UpgradeAssets.h"

#include <set>

#include "engine/animation/AnimatorController.h"
#include "engine/assets/AssetError.h"
#include "game/court/GameValuesSO.h"
#include "game/court/GridSO.h"
#include "game/court/PlayerAuraSO.h"
#include "game/economy/DunkSO.h"
#include "game/economy/IncrementalData.h"
#include "game/economy/MoneySettings.h"
#include "game/economy/OfflineEarningSO.h"
#include "game/economy/RewardTrackSO.h"
#include "game/statemachine/StateSO.h"
#include "game/statemachine/TransitionTableSO.h"

namespace game {

namespace {

using engine::AssetDatabase;
using engine::AssetReader;
using Area = GridObject::Area;

// The strings are the file's spelling of an area; a new area needs an entry here before a file can
// name it.
Area readArea(const AssetReader& json) {
  return json.toChoice<Area>({{"startArea", Area::startArea},
                              {"area2", Area::area2},
                              {"area3", Area::area3},
                              {"area4", Area::area4},
                              {"area5", Area::area5},
                              {"area6", Area::area6}});
}

// What the game can play with: incomes that pay (never drain) and stay far from a float's end
// after every multiplier, times of a turn within a minute, and lists a frame can walk.
constexpr float kMaxIncome = 1e9f;
// Also bounds the per-level income lists, not just the area multipliers.
constexpr float kMaxMultiplier = 1e6f;
constexpr float kMaxSeconds = 60.0f;
// The most actions one state may list.
constexpr size_t kMaxStateActions = 32;
constexpr size_t kMaxTransitions = 256;  // rows of a table, each checked every frame
constexpr size_t kMaxConditions = 16;    // of one row

float readPercent(const AssetReader& json) {
  const float value = json.toFloat();
  if (value < 0 || value > 100) json.fail("a percentage from 0 to 100");
  return value;
}

// Reads one pair of shot values per area, then the lists indexed by player level, then the areas.
// The first argument of floats and ints is the least number of entries, so raising kLevels makes
// shorter lists in existing files fail to load.
void readGameValues(GameValuesSO& v, const AssetReader& json, const AssetDatabase&) {
  constexpr size_t levels = GameValuesSO::kLevels;
  v.defaultPassIncome = json["defaultPassIncome"].toFloat(0, kMaxIncome);
  v.defaultShootIncome = json["defaultShootIncome"].toFloat(0, kMaxIncome);
  v.startAreaShootPossibilityPercent = readPercent(json["startAreaShootPossibilityPercent"]);
  v.startAreaShootIncomeMultiply = json["startAreaShootIncomeMultiply"].toFloat(0, kMaxMultiplier);
  v.area2ShootPossibilityPercent = readPercent(json["area2ShootPossibilityPercent"]);
  v.area2ShootIncomeMultiply = json["area2ShootIncomeMultiply"].toFloat(0, kMaxMultiplier);
  v.area3ShootPossibilityPercent = readPercent(json["area3ShootPossibilityPercent"]);
  v.area3ShootIncomeMultiply = json["area3ShootIncomeMultiply"].toFloat(0, kMaxMultiplier);
  v.area4ShootPossibilityPercent = readPercent(json["area4ShootPossibilityPercent"]);
  v.area4ShootIncomeMultiply = json["area4ShootIncomeMultiply"].toFloat(0, kMaxMultiplier);
  v.area5ShootPossibilityPercent = readPercent(json["area5ShootPossibilityPercent"]);
  v.area5ShootIncomeMultiply = json["area5ShootIncomeMultiply"].toFloat(0, kMaxMultiplier);
  v.area6ShootPossibilityPercent = readPercent(json["area6ShootPossibilityPercent"]);
  v.area6ShootIncomeMultiply = json["area6ShootIncomeMultiply"].toFloat(0, kMaxMultiplier);
  // One entry per area and not per level, despite the name; each is a percentage.
  v.shootPossibilitiesForPlayerLevel =
      json["shootPossibilitiesForPlayerLevel"].floats(GameValuesSO::kAreas, 0, 100);
  // The drag card previews the next level's income also at the highest level: one entry more.
  v.IncomeMultiplierForPlayerLevel =
      json["IncomeMultiplierForPlayerLevel"].floats(levels + 1, 0, kMaxMultiplier);
  v.passIncomeMultiplierForPlayerLevel =
      json["passIncomeMultiplierForPlayerLevel"].floats(levels, 0, kMaxMultiplier);
  v.passTurnTimeForPlayerLevel = json["passTurnTimeForPlayerLevel"].floats(levels, 0, kMaxSeconds);
  v.shootTurnTimeForPlayerLevel =
      json["shootTurnTimeForPlayerLevel"].floats(levels, 0, kMaxSeconds);
  v.passWaitTimeForLevel = json["passWaitTimeForLevel"].floats(levels, 0, kMaxSeconds);
  v.failShootCountForPlayerLevel = json["failShootCountForPlayerLevel"].ints(levels, 0, 1000);

  // The first six entries key each figure's shot patterns, so they must be the six areas.
  const AssetReader areas = json["areas"];
  v.areas.clear();
  // Holds the areas met among the leading entries, to find a repeat.
  std::set<Area> seen;
  for (auto& entry : areas.list(GameValuesSO::kAreas, "areas")) {
    const Area area = readArea(entry);
    // The size is the number of entries already taken, so it is the index of this one. With
    // startArea, area2, area2 the third entry has index 2, its insert fails and the file is
    // refused. Past the leading entries the size test is false and insert is not even tried, so
    // later repeats are kept. Six different values out of six areas means that none is missing.
    if (v.areas.size() < GameValuesSO::kAreas && !seen.insert(area).second)
      entry.fail("each of the six areas once among the first six entries",
                 "\"" + entry.toString() + "\" a second time");
    v.areas.push_back(area);
  }
}

void readGrid(GridSO& g, const AssetReader& json, const AssetDatabase&) {
  g.availableColor = readColor(json["availableColor"]);
  g.notAvailableColor = readColor(json["notAvailableColor"]);
  g.inactiveColor = readColor(json["inactiveColor"]);
  g.mergeColor = readColor(json["mergeColor"]);
}

void readAura(PlayerAuraSO& a, const AssetReader& json, const AssetDatabase&) {
  a.availableColor = readColor(json["availableColor"]);
  a.notAvailableColor = readColor(json["notAvailableColor"]);
  a.mergeColor = readColor(json["mergeColor"]);
}

// The actions keep the order of the file. The list is cleared first, so the state holds only what
// this file names.
void readState(StateSO& s, const AssetReader& json, const AssetDatabase& db) {
  s._actions.clear();
  // Leaving "actions" out gives a state without actions, the same as an empty list.
  if (!json.has("actions")) return;
  for (auto& entry : json["actions"].list(0, "names of action assets", kMaxStateActions))
    s._actions.push_back(&db.resolve<StateActionSO>(entry));
}

// Reads the rows in file order into the table, which needs at least one. Each row names its two
// states and its conditions by asset name, and resolve turns these names into pointers.
void readTable(TransitionTableSO& t, const AssetReader& json, const AssetDatabase& db) {
  using Table = TransitionTableSO;
  t._transitions.clear();
  for (auto& row : json["transitions"].list(1, "rows", kMaxTransitions)) {
    Table::TransitionItem item;
    item.FromState = &db.resolve<StateSO>(row["FromState"]);
    item.ToState = &db.resolve<StateSO>(row["ToState"]);
    // Conditions may be left out or be an empty list; either way the item has none.
    if (row.has("Conditions"))
      for (auto& usage : row["Conditions"].list(0, "condition usages", kMaxConditions)) {
        Table::ConditionUsage u;
        u.Condition = &db.resolve<StateConditionSO>(usage["Condition"]);
        // Result and operator are written as strings, so a JSON true is not the way to write
        // "True".
        u.ExpectedResult = usage["ExpectedResult"].toChoice<Table::Result>(
            {{"True", Table::Result::True}, {"False", Table::Result::False}});
        u.Operator = usage["Operator"].toChoice<Table::Operator>(
            {{"And", Table::Operator::And}, {"Or", Table::Operator::Or}});
        item.Conditions.push_back(u);
      }
    // The row is moved in only when complete; item is a fresh object on the next pass, so no
    // condition carries over.
    t._transitions.push_back(std::move(item));
  }
}

// Refused like a broken file: the court scene could not be built without it.
template <class T>
void requireAsset(const AssetDatabase& db, const std::filesystem::path& dir,
                  std::string_view name) {
  // find is used and not resolve, because a missing asset has to be answered here with an error of
  // its own.
  if (db.find<T>(name)) return;
  // No single file is at fault when an asset is missing, so the error names the folder and leaves
  // the place empty.
  throw engine::AssetError(dir.string(), "",
                           "an asset named \"" + std::string(name) + "\" of type " +
                               db.typeName<T>() + ", which the court scene needs",
                           "none");
}

// Run after the load, as it looks for finished assets. It stops at the first one missing. An asset
// that the scene newly depends on belongs in this list, so that its absence is found at the start.
void requireSceneAssets(const AssetDatabase& db, const std::filesystem::path& dir) {
  requireAsset<GameValuesSO>(db, dir, kGameValuesAsset);
  for (std::string_view track : {kSpeedTrackAsset, kIncomeTrackAsset, kBuyTrackAsset})
    requireAsset<IncrementalData>(db, dir, track);
  requireAsset<RewardTrackSO>(db, dir, kRewardTrackAsset);
  requireAsset<OfflineEarningSO>(db, dir, kOfflineEarningAsset);
  requireAsset<GridSO>(db, dir, kGridAsset);
  requireAsset<PlayerAuraSO>(db, dir, kPlayerAuraAsset);
  requireAsset<TransitionTableSO>(db, dir, kFigureTransitionsAsset);
  requireAsset<DunkSO>(db, dir, kDunkAsset);
  requireAsset<MoneySettings>(db, dir, kMoneySettingsAsset);
}

}  // namespace

// Accepts a string that parseColor understands or an array of exactly four numbers; alpha may not
// be left out of the array. Everything else gets the same message listing the accepted forms.
engine::Color readColor(const AssetReader& json) {
  constexpr const char* expected =
      "a colour (\"#RRGGBB\", \"#RRGGBBAA\", a colour name, or [r, g, b, a] from 0 to 1)";
  // present is asked first, so the JSON value is not touched when the member is absent.
  if (json.present() && json.json().is_string()) {
    if (auto color = engine::parseColor(json.json().get_ref<const std::string&>())) return *color;
    json.fail(expected);
  }
  // A string has already returned or failed above, so only the array form is left to check.
  if (!json.present() || !json.json().is_array() || json.size() != 4) json.fail(expected);
  engine::Color color;
  for (int i = 0; i < 4; ++i) {
    // The channel has its own reader, so the error points at the one number that is wrong: [255,
    // 0, 0, 255] is refused at its first entry.
    const AssetReader channel = json[size_t(i)];
    const float value = channel.toFloat();
    if (value < 0 || value > 1) channel.fail("a colour channel from 0 to 1");
    color[i] = value;
  }
  return color;
}

// Only registers types and the check of the animation folder; loading is left to the caller, who
// must do it afterwards.
void registerGameAssets(AssetDatabase& db) {
  // Animation controllers have their own loader and layout; the animators load them when first
  // used, but a broken one must stop the start, not a scene in play.
  db.readFolder("animation", [](const AssetReader& json) {
    // The parsed controller is dropped; the call is made only so that a broken file throws.
    engine::AnimatorController::parse(json.json(), json.file());
  });
  db.registerType<GameValuesSO>("GameValuesSO", readGameValues);
  db.registerType<GridSO>("GridSO", readGrid);
  db.registerType<PlayerAuraSO>("PlayerAuraSO", readAura);
  db.registerType<StateSO>("StateSO", readState);
  db.registerType<TransitionTableSO>("TransitionTableSO", readTable);
  registerUpgradeAssets(db);
  registerDevAssets(db);
  registerEconomyAssets(db);
  registerConditionAssets(db);
  registerDunkAssets(db);
  registerActionAssets(db);
}

// The caller owns the database. If the load or the check throws, it is freed on the way out, so
// nobody gets a half-filled one. Game calls this before it builds the engine, so a bad asset stops
// the start before a scene exists.
std::unique_ptr<AssetDatabase> loadGameAssets(const std::filesystem::path& dir) {
  auto db = std::make_unique<AssetDatabase>();
  registerGameAssets(*db);
  db->load(dir);
  requireSceneAssets(*db, dir);
  return db;
}

}  // namespace game
