/*
 * Ties the pool's size to the grid: 3 by 4 by 2 positions raise a spawnAmount of 10 to 24 but
 * leave 30 alone.
 */
#include "game/economy/MoneySettings.h"

#include <algorithm>

namespace game {

void MoneySettings::OnValidate() {
  const int total = totalPositions();
  Info = "Total pos amount is " + std::to_string(total);
  spawnAmount = std::max(spawnAmount, total);
}

}  // namespace game
