#pragma once
// The speed badge of the in-game panel, in the top row between the settings button and the
// level pill.
#include "engine/core/Object.h"

namespace game {

void buildSpeedIndicator(engine::Object& hud);

}  // namespace game
