#pragma once
// The level templates: the arenas the court stands in. Each is the floor with its markings, a
// hoop at the far end, and its own surroundings and colours. Level n plays in arena n modulo the
// list, so the looks come round again.
#include <vector>

#include "engine/core/Scene.h"

namespace game {

// The street court, the city arena and the beach court, in that order.
std::vector<engine::Template> arenaTemplates();

// Where the court lies: x from -courtHalfWidth to +courtHalfWidth, z from courtNear to courtFar,
// with the hoop's rim above hoopZ.
inline constexpr float courtHalfWidth = 5.5f;
inline constexpr float courtNear = -3.0f;
inline constexpr float courtFar = 14.0f;
inline constexpr float hoopZ = 12.2f;

}  // namespace game
