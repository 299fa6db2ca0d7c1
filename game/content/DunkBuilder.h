#pragma once
// The dunk show's set: the meter over the buy buttons, the court and dunk camera rigs, the sun
// and the show's spot light, the dunking figure with its ball, the loose ball, the shattered hoop,
// the dunk's money bills and confetti, and the group of upgrade buttons the show hides. The dunk
// lists come from the "Dunk" asset.
#include <memory>

#include "engine/animation/AnimatorController.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Scene.h"
#include "game/content/CourtBuilder.h"

namespace engine {
class Light;
}

namespace game {

// Added to the court's controller object; the show hands the view back to `courtRig` and dims
// and brightens `sun`.
void buildDunkShow(engine::Scene& scene, const engine::AssetDatabase& assets,
                   const CourtHandles& court, const HudHandles& hud, engine::Object& courtRig,
                   engine::Light& sun);

engine::Template dunkerTemplate(std::shared_ptr<const engine::AnimatorController> clips);

}  // namespace game
