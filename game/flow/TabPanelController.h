#pragma once
// Opens a tabbed menu on its default tab and closes it. Put it on an object that stays active:
// the default tab is selected by a routine on the controller one physics step after opening.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class TabGroup;

class TabPanelController : public engine::Component {
 public:
  engine::Ref<engine::Object> parent;  // the menu's root
  engine::Ref<TabGroup> tabGroup;
  int defualtOpenMenuIndex = 0;

  void OpenTabMenu();
  void CloseTabMenu();
  bool isOpen() const;
};

}  // namespace game
