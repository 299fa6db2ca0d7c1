#pragma once
// The court as a designer lays it out: the camera behind and above the start row, the floor's
// collider, the hoop at the far end with its canvas and basket effects, the field of 5 x 6 slots
// (one area per row, startArea nearest the camera), the court controller wired to all of it and to
// the buy and speed buttons, and the figure placed in the editor for the tutorial.
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Scene.h"
#include "game/content/Screens.h"

namespace game {

class GridObject;
class GridSO;

// The main camera and the court's camera rig with the same view; built first so the money
// target can be found on screen.
engine::Object& buildCourtCamera(engine::Scene& scene);
// Everything else; the HUD (with its BuyButton and SpeedUpgradeButton) must already exist.
void buildCourt(engine::Scene& scene, const engine::AssetDatabase& assets,
                const UpgradeTracks& tracks);
// One slot of the field, a child of the slots' parent `points`, on `row` (its area) and
// `column`; the field's layout moves it where it belongs. A benchmark builds larger fields.
GridObject& buildSlot(engine::Object& points, const GridSO& colours, int row, int column);

}  // namespace game
