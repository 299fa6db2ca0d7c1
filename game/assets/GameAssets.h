#pragma once
// The game's data-asset types and how each is read from assets/*.json. Every loader checks what
// the game will index or follow later (list lengths, all six areas, names of other assets), so a
// bad file stops start-up with one AssetError instead of failing in play.
//
// GameValuesSO: every field by its own name; "areas" holds area names ("startArea", "area2", ...).
// GridSO, PlayerAuraSO: colours as "#RRGGBB", "#RRGGBBAA", a colour name, or [r, g, b, a] in 0..1.
// StateSO: "actions", the names of action assets in running order (optional).
// TransitionTableSO: "transitions", rows of {"FromState", "ToState", "Conditions": [{"Condition",
//   "ExpectedResult": "True" | "False", "Operator": "And" | "Or"}]}.
// Action and condition assets: "description" (optional); their types register through the
//   helpers below.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Color.h"
#include "game/statemachine/StateActionSO.h"
#include "game/statemachine/StateConditionSO.h"

namespace game {

// The assets the court scene is built from, by name. loadGameAssets refuses a folder that lacks
// one, so a renamed file stops the start instead of leaving a scene that cannot be built; a new
// one the scene looks up belongs here and in that check.
inline constexpr std::string_view kGameValuesAsset = "GameValues";
inline constexpr std::string_view kSpeedTrackAsset = "SpeedInc";
inline constexpr std::string_view kIncomeTrackAsset = "IncomeInc";
inline constexpr std::string_view kBuyTrackAsset = "PlayerInc";
inline constexpr std::string_view kRewardTrackAsset = "RewardTrack";
inline constexpr std::string_view kOfflineEarningAsset = "OfflineEarning";
inline constexpr std::string_view kGridAsset = "Grid";
inline constexpr std::string_view kPlayerAuraAsset = "PlayerAura";
inline constexpr std::string_view kFigureTransitionsAsset = "FigureTransitions";
inline constexpr std::string_view kDunkAsset = "Dunk";
inline constexpr std::string_view kMoneySettingsAsset = "MoneySettings";

void registerGameAssets(engine::AssetDatabase& db);
// A database with the game's types registered and `dir` loaded; throws engine::AssetError, also
// when an asset the court scene needs is missing.
std::unique_ptr<engine::AssetDatabase> loadGameAssets(const std::filesystem::path& dir);

engine::Color readColor(const engine::AssetReader& json);

// For the concrete action and condition asset classes: the common members, then `extra` for the
// class's own (for example the assets an action refers to).
template <class T>
void registerStateActionAsset(engine::AssetDatabase& db, std::string typeName,
                              engine::AssetDatabase::Reader<T> extra = {}) {
  static_assert(std::is_base_of_v<StateActionSO, T>);
  db.registerType<T>(std::move(typeName),
                     [extra = std::move(extra)](T& asset, const engine::AssetReader& json,
                                                const engine::AssetDatabase& assets) {
                       if (json.has("description")) {
                         const engine::AssetReader description = json["description"];
                         if (!description.json().is_string()) description.fail("a string");
                         asset.description = description.json().template get<std::string>();
                       }
                       if (extra) extra(asset, json, assets);
                     });
}

template <class T>
void registerStateConditionAsset(engine::AssetDatabase& db, std::string typeName,
                                 engine::AssetDatabase::Reader<T> extra = {}) {
  static_assert(std::is_base_of_v<StateConditionSO, T>);
  db.registerType<T>(std::move(typeName),
                     [extra = std::move(extra)](T& asset, const engine::AssetReader& json,
                                                const engine::AssetDatabase& assets) {
                       if (extra) extra(asset, json, assets);
                     });
}

}  // namespace game
