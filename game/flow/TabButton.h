#pragma once
// One tab of a TabGroup. It hears the pointer (click, enter, leave) and passes it to its group.
// A tab with a TabChangeStyle of its own shows that style's looks instead of the group's.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandler.h"
#include "game/flow/TabChangeStyle.h"

namespace game {

class TabGroup;

class TabButton : public engine::Component, public engine::PointerHandler {
 public:
  engine::Ref<TabGroup> tabGroup;
  engine::Ref<engine::Image> background;  // its own image, taken before its first frame
  engine::BoundEvent<> onTabSelected;
  engine::BoundEvent<> onTabDeSelected;
  bool useSpecialStatus = false;  // for the editor: an own style is what makes a tab special

  // Applies the tab's own style, if it has one, over what the group set.
  void UpdateStatus(TabButton& button, int status);
  void Select() { onTabSelected.invoke(); }
  void DeSelect() { onTabDeSelected.invoke(); }

  void onPointerClick(const engine::PointerEvent&) override;
  void onPointerEnter(const engine::PointerEvent&) override;
  void onPointerExit(const engine::PointerEvent&) override;

 protected:
  void start() override;

 private:
  engine::Ref<TabChangeStyle> tabChangeStyle_;
};

}  // namespace game
