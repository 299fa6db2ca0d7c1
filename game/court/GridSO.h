#pragma once
// The colours of a court slot while a figure is dragged over the court.
#include "engine/assets/Asset.h"
#include "engine/core/Color.h"

namespace game {

class GridSO : public engine::Asset {
 public:
  engine::Color availableColor{1.0f};     // a drop here moves the figure here
  engine::Color notAvailableColor{1.0f};  // a drop here is refused
  engine::Color inactiveColor{1.0f};      // the slot at rest
  engine::Color mergeColor{1.0f};         // a drop here merges two figures
};

}  // namespace game
