#pragma once
// The figures' state-machine assets: the ball-handling and ragdoll actions, read as
// {"type": "PassActionSO", "name": "...", "description": "..."}, and the figure conditions, read
// as {"type": "IsHoldedConditionSO", "name": "..."}. Every action and condition class the
// transition tables name is registered here, and only here.
#include "engine/assets/AssetDatabase.h"

namespace game {

void registerActionAssets(engine::AssetDatabase& db);
void registerConditionAssets(engine::AssetDatabase& db);

}  // namespace game
