#pragma once
// What the court shows around the play: the pile of bills beside the hoop that grows a bill per
// basket, the arc a held figure's shot would fly from the slot it hovers over, and the pops and
// puffs of purchases and merges.
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Scene.h"

namespace game {

class GameControl;

// The money stack beside the hoop, with its pool; each basket adds a bill until its grid is full.
void buildMoneyStack(engine::Scene& scene, engine::AssetDatabase& assets, GameControl& control);
// The aim line from the hovered slot to the rim, shown while a figure is held.
void buildAimLine(engine::Scene& scene, GameControl& control);
// The court's feedback on a purchase (the figure lands with a squash and a puff of dust) and on a
// merge (the new figure pops in with a flash, a burst in its level's colour, its sound rising
// with the level and, on a new best level of the court, a "LEVEL N!" callout).
void bindCourtEffects(GameControl& control);

}  // namespace game
