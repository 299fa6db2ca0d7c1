#pragma once
// Every float the game reads back from the preference store goes through here: the file may have
// been edited by hand or by a developer tool, and holds "NaN" and "Infinity" as readily as
// numbers. A value that is not finite or lies outside the range the game plays with is a bad
// value and reads as the default, so it can neither stick nor be written back.
#include <cmath>
#include <string>

#include "engine/persist/PrefStore.h"

namespace game {

inline float storedFloat(const engine::PrefStore& prefs, const std::string& key, float fallback,
                         float min, float max) {
  const float value = prefs.getFloat(key, fallback);
  return std::isfinite(value) && value >= min && value <= max ? value : fallback;
}

}  // namespace game
