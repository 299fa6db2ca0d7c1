#pragma once
// The looks of a tab, indexed 0 idle, 1 hovered, 2 selected: what its background shows in each.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Color.h"
#include "engine/ui/Image.h"

namespace game {

struct TabStatus {
  std::string StatusName;  // for whoever edits the looks
  engine::Sprite sprite = engine::Sprite::None;
  engine::Color color{0.0f, 0.0f, 0.0f, 1.0f};
};

class TabChangeStyle : public engine::Component {
 public:
  static constexpr int kIdle = 0;
  static constexpr int kHovered = 1;
  static constexpr int kSelected = 2;

  std::vector<TabStatus> tabStatuses;
};

// Puts a look on a tab's background; a tab without one shows nothing to change.
inline void showLook(engine::Image* background, const TabStatus& look) {
  if (!background) return;
  background->sprite = look.sprite;
  background->color = look.color;
}

}  // namespace game
