#include "game/content/Content.h"

namespace game {

void buildCourtScene(engine::Scene& scene, engine::AssetDatabase&) { scene.createObject("Court"); }

}  // namespace game
