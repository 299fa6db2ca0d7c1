#pragma once
// How the dunk lists are read from assets/Dunk.json:
//
//   {"type": "DunkSO", "name": "Dunk", "dunkNeededCash": [60, 150, ...], "dunkEarn": [50, ...]}
//
// Thresholds must be above 0 (the meter divides by them); rewards must not be negative and need
// at least as many entries as there are thresholds.
#include "engine/assets/AssetDatabase.h"

namespace game {

void registerDunkAssets(engine::AssetDatabase& db);

}  // namespace game
