#pragma once
// The speed badge of the in-game panel, under the level pill.
#include "engine/core/Object.h"

namespace game {

void buildSpeedIndicator(engine::Object& hud);

}  // namespace game
