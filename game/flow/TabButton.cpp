/*
 * Pointer events go to the group, which applies its own look first and then calls UpdateStatus
 * here.
 */
#include "game/flow/TabButton.h"

#include "game/flow/TabGroup.h"

namespace game {

void TabButton::start() {
  background = getComponent<engine::Image>();
  tabChangeStyle_ = getComponent<TabChangeStyle>();
  // Subscribing comes last because the group may restyle a joined tab, which needs the background
  // and style.
  tabGroup->Subscribe(*this);
}

void TabButton::UpdateStatus(TabButton& button, int status) {
  const TabChangeStyle* own = tabChangeStyle_.get();
  if (!own) return;
  showLook(button.background.get(), own->tabStatuses.at(size_t(status)));
}

void TabButton::onPointerClick(const engine::PointerEvent&) { tabGroup->OnTabSelected(*this); }
void TabButton::onPointerEnter(const engine::PointerEvent&) { tabGroup->OnTabEnter(*this); }
void TabButton::onPointerExit(const engine::PointerEvent&) { tabGroup->ResetTabs(); }

}  // namespace game
