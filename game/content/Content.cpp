#include "game/content/Content.h"

namespace game {

void buildCourtScene(engine::Scene& scene) { scene.createObject("Court"); }

}  // namespace game
