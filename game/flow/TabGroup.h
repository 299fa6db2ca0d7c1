#pragma once
// A tab bar: one of its tabs is selected, each tab shows one of three looks (idle, hovered,
// selected) from the group's style, and selecting a tab shows the page whose position in
// `objectsToSwap` equals the tab's position among its siblings and hides the others.
//
// Tabs join before their first frame; the group sorts them by sibling position one physics step
// after it is created, and OpenButton waits one physics step too, so a menu that opens with a
// default tab finds every tab joined and sorted.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "game/flow/TabChangeStyle.h"

namespace game {

class TabButton;

class TabGroup : public engine::Component {
 public:
  int defualtOpenIndex = 0;  // for the editor: the menu's controller names the tab to open
  engine::Ref<TabButton> selectedTab;
  std::vector<engine::Ref<TabButton>> tabButtons;
  std::vector<TabStatus> tabStatuses;  // for the editor: the looks come from tabChangeStyle
  engine::Ref<TabChangeStyle> tabChangeStyle;
  std::vector<engine::Ref<engine::Object>> objectsToSwap;  // the pages, one per tab position

  void Subscribe(TabButton& button);
  // Hovering shows look 1, except on the selected tab, which keeps look 2.
  void OnTabEnter(TabButton& button);
  void OnTabExit(TabButton& button);
  // Deselects the old tab, selects this one and shows its page. Selecting the selected tab again
  // runs every step again, its deselect and select events included.
  void OnTabSelected(TabButton& button);
  // Every tab but the selected one to look 0.
  void ResetTabs();
  // A look index past the style's looks throws std::out_of_range.
  void UpdateStatus(TabButton& button, int status);
  // Not started: selects tabButtons[index] after the next physics step (std::out_of_range when
  // there is no such tab).
  engine::Routine OpenButton(int index);

 protected:
  void awake() override;

 private:
  engine::Routine sortTabs();
};

}  // namespace game
