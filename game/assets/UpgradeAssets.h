#pragma once
// How upgrade tracks are read from assets/upgrades/*.json:
//
//   {"type": "IncrementalData", "name": "SpeedInc",
//    "valueIncreaseCurve": [keys], "priceIncreaseCurve": [keys], "OnUpdateInterval": 0}
//
// A key is {"time", "value", "inTangent", "outTangent"}. Tangents may be left out: a missing one
// follows the straight line to the neighbouring keys (the mean of both sides between keys), so a
// designer can write a smooth curve as points alone. Times must rise from key to key. The price
// curve needs at least one key (its last key's time is the highest level) and may nowhere go
// below 0, neither at a key nor between two.
#include "engine/assets/AssetDatabase.h"
#include "engine/core/AnimationCurve.h"

namespace game {

void registerUpgradeAssets(engine::AssetDatabase& db);

engine::AnimationCurve readCurve(const engine::AssetReader& json, size_t minKeys);

}  // namespace game
