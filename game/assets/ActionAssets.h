#pragma once
// The ball-handling action assets, read as {"type": "PassActionSO", "name": "...",
// "description": "..."}; they carry nothing else.
#include "engine/assets/AssetDatabase.h"

namespace game {

void registerActionAssets(engine::AssetDatabase& db);

}  // namespace game
