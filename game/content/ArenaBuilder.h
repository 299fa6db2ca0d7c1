#pragma once
// The level templates: the arenas the court stands in. Each is the floor with its markings and
// its own surroundings and colours; the hoop and the slots belong to the court itself. Level n
// plays in arena n modulo the list, so the looks come round again.
#include <vector>

#include "engine/core/Scene.h"

namespace game {

// The street court, the city arena and the beach court, in that order.
std::vector<engine::Template> arenaTemplates();

}  // namespace game
