#pragma once
// A slot of the court grid. The court's areas are named here; the slot's behaviour comes with
// the court itself.
#include "engine/core/Component.h"

namespace game {

class GridObject : public engine::Component {
 public:
  // Stored as the integers 0 to 5. Lines of figures begin on startArea slots.
  enum class Area { startArea = 0, area2 = 1, area3 = 2, area4 = 3, area5 = 4, area6 = 5 };
};

}  // namespace game
