#pragma once
// The court as a designer lays it out: the camera behind and above the start row, the floor's
// collider, the hoop at the far end with its canvas and basket effects, the field of 5 x 6 slots
// (one area per row, startArea nearest the camera), the court controller wired to all of it and to
// the buy and speed buttons, and the figure placed in the editor for the tutorial.
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Scene.h"
#include "game/content/Screens.h"

namespace game {

class Basketballer;
class GameControl;
class GridObject;
class GridSO;

struct CourtCameraHandles {
  engine::Object& camera;  // the main camera
  engine::Object& rig;     // the court's rig, the view the dunk show hands back to
};

// What the court's builder hands on to the builders after it; valid while the scene is built.
struct CourtHandles {
  GameControl& control;
  engine::Object& hoop;            // the whole hoop, which the dunk show shatters
  std::vector<GridObject*> slots;  // the field's, row by row from the start row
  Basketballer* placedFigure;      // the figure placed in the editor; none if it was not built
};

// The main camera and the court's camera rig with the same view; built first so the money
// target can be found on screen.
CourtCameraHandles buildCourtCamera(engine::Scene& scene);
// Everything else, wired to the HUD's buy and speed buttons.
CourtHandles buildCourt(engine::Scene& scene, const engine::AssetDatabase& assets,
                        const UpgradeTracks& tracks, const HudHandles& hud);
// One slot of the field, a child of the slots' parent `points`, on `row` (its area) and
// `column`; the field's layout moves it where it belongs. A benchmark builds larger fields.
GridObject& buildSlot(engine::Object& points, const GridSO& colours, int row, int column);

}  // namespace game
