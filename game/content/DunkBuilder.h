#pragma once
// The dunk show's set: the meter over the buy buttons, the court and dunk camera rigs, the sun
// and the show's spot light, the dunking figure with its ball, the loose ball, the shattered hoop,
// the dunk's money bills and confetti, and the group of upgrade buttons the show hides. The dunk
// lists come from the "Dunk" asset.
#include <memory>

#include "engine/animation/AnimatorController.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Scene.h"

namespace game {

// The court, the main camera and the HUD must already exist.
void buildDunkShow(engine::Scene& scene, const engine::AssetDatabase& assets);

engine::Template dunkerTemplate(std::shared_ptr<const engine::AnimatorController> clips);

}  // namespace game
