#pragma once
// How the economy's own assets are read from assets/*.json:
//
//   {"type": "MoneySettings", "name": ..., "spawnAmount": 10, "offset": [x, y, z],
//    "horizontalAmount", "verticalAmount", "forwardAmount", "optimizedSpawn": bool,
//    "duration" (optional)}  - validated as the editor does it (the pool holds one whole grid);
//    the bill template is the content's.
//   {"type": "OfflineEarningSO", "name": ..., "ratePerSecond", "maxSecond", "delay",
//    "effectDuration"}
//   {"type": "RewardTrackSO", "name": ..., "afterLastPeriod": "RepeatPeriods" |
//    "ContinueFromLastPeriod" | "Random", "fillSeconds", "purchaseProgress", "upgradeProgress",
//    "basketProgress", "mergeProgress",
//    "periods": [[{"tag", "threshold", "gift": {"money": figures} | {"upgrade": track name, "note": text}}]]}
//    - thresholds from 0 to 1, rising within a period; every period has a reward; tags unique.
#include "engine/assets/AssetDatabase.h"

namespace game {

void registerEconomyAssets(engine::AssetDatabase& db);

}  // namespace game
