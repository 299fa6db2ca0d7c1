#pragma once
// What the ball flow adds to the court's hoop: the net on spring chains that the balls push, the
// floating motion of the income texts, the ball generator, and the shattered hoop of the dunk
// show.
#include "engine/core/Scene.h"

namespace game {

class GameControl;

// Hangs the net's strands under the rim (the controller's `hoop`) and registers them as the
// controller's `hoopBones`; gives both income texts their rise and fade; adds the generator.
void buildBallFlow(engine::Scene& scene, GameControl& control);

// The hoop in pieces under its first child, laid out as the hoop stood (the root goes to the
// floor under the rim): board chunks and rim arcs.
engine::Template fracturedHoopTemplate();

}  // namespace game
