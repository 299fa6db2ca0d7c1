#pragma once
// The colours of the aura ring of a dragged or hovered figure; same meanings as the slot colours.
#include "engine/assets/Asset.h"
#include "engine/core/Color.h"

namespace game {

class PlayerAuraSO : public engine::Asset {
 public:
  engine::Color availableColor{1.0f};
  engine::Color notAvailableColor{1.0f};
  engine::Color mergeColor{1.0f};

  // The figures set their aura's colour themselves; this asks nothing of them.
  void SetAuraColor() {}
};

}  // namespace game
