#pragma once
// Opens the developer panel on a key (F1 by default) from anywhere in the game, unless it is
// open already. The phone's way in, a long press on the level label, calls Open() too.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/flow/TabPanelController.h"

namespace game {

class DevPanelOpener : public engine::Component {
 public:
  engine::Ref<TabPanelController> panel;
  std::string key = "F1";

  void Open();

 protected:
  void update() override;
};

}  // namespace game
