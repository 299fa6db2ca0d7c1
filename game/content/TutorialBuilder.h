#pragma once
// The first-run tutorial as a designer lays it out: the highlight over the start row with the 3D
// arrow above it, the five instruction texts, the arrow at the buy button and the hand over the
// in-game panel, and the tutorial controller wired to them, to the figure placed on the court and
// to the slot colours. Build it after the court, the HUD and the dunk show's button group.
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Scene.h"
#include "game/content/CourtBuilder.h"

namespace game {

class CanvasManager;

// `hud` is the in-game panel the tutorial's texts, arrow and hand go on.
void buildTutorial(engine::Scene& scene, const engine::AssetDatabase& assets,
                   CanvasManager& screens, const MainMenuHandles& menu, const CourtHandles& court,
                   engine::Object& hud);

}  // namespace game
