#pragma once
// A money stack's pile: before its first frame it lays out the grid of its settings as empty
// position objects, "[i]Line" children of the holder with "kPos" children of their own, filled
// column by column within a row, row by row upward within a line and line by line in depth.
// Each position holds at most one bill; the next bill goes to the first position without one.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "game/economy/MoneySettings.h"

namespace game {

class MoneyHolder : public engine::Component {
 public:
  MoneySettings* moneySettings = nullptr;
  std::vector<engine::Ref<engine::Object>> positionPosList;  // the grid, in creation order

  // Asks the scene's MoneyManager for one bill on this holder.
  void Spawn();
  // The first position that holds no bill yet; null when the grid is full.
  engine::Transform* GetCurrentTransform() const;
  engine::Routine GeneratePositions();

 protected:
  void start() override { startRoutine(GeneratePositions()); }
};

}  // namespace game
