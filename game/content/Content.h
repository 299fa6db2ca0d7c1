#pragma once
// The court scene's builder: what an editor would have laid out.
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Scene.h"

namespace game {

void buildCourtScene(engine::Scene& scene, engine::AssetDatabase& assets);

}  // namespace game
