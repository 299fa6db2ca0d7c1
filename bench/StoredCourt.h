#pragma once
// Leaves in `options.dataDir` the stored court of a long session: the tutorial played and a
// figure of a mixed level on every shipped slot, as a player's next start finds it.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/persist/PrefStore.h"
#include "game/Game.h"
#include "game/court/Basketballer.h"
#include "game/court/GameControl.h"
#include "game/court/GridObject.h"
#include "game/content/CourtLayout.h"

namespace bench {

// The level of the figure on slot `row`, `column`.
inline int courtLevelAt(int row, int column) {
  return (row + column) % game::Basketballer::kLevels;
}

inline void storeFullCourt(const engine::EngineOptions& options) {
  std::vector<std::string> keys;
  {
    game::Game game(options);
    game.frame();  // the slots register
    for (const auto& slot : game::GameControl::Instance(game.engine().scene())->grids)
      keys.push_back(slot->key());
    game.engine().quit();
  }
  // Written once the game is gone: its slots store what stands on them when it quits.
  engine::PrefStore prefs(options.dataDir / "prefs.json");
  prefs.load();
  prefs.setInt(game::GridObject::kTutorialPlayedKey, 1);
  for (size_t i = 0; i < keys.size(); ++i)
    prefs.setInt(keys[i], courtLevelAt(int(i) / game::court::kColumns,
                                       int(i) % game::court::kColumns));
  prefs.flush();
}

}  // namespace bench
