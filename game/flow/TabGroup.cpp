#include "game/flow/TabGroup.h"

#include <algorithm>

#include "game/flow/TabButton.h"

namespace game {

void TabGroup::awake() {
  tabChangeStyle = getComponent<TabChangeStyle>();
  startRoutine(sortTabs());
}

engine::Routine TabGroup::sortTabs() {
  co_await engine::NextPhysicsStep{};
  std::vector<engine::Ref<TabButton>> sorted;
  for (const auto& tab : tabButtons)
    if (tab) sorted.push_back(tab);
  std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
    return a->transform().siblingIndex() < b->transform().siblingIndex();
  });
  tabButtons = std::move(sorted);
}

void TabGroup::Subscribe(TabButton& button) { tabButtons.emplace_back(button); }

void TabGroup::OnTabEnter(TabButton& button) {
  ResetTabs();
  if (selectedTab != &button) UpdateStatus(button, TabChangeStyle::kHovered);
}

void TabGroup::OnTabExit(TabButton&) { ResetTabs(); }

void TabGroup::ResetTabs() {
  // By index: the list may be re-sorted meanwhile, never grown by the looks.
  for (size_t i = 0; i < tabButtons.size(); ++i) {
    TabButton* tab = tabButtons[i].get();
    if (tab && selectedTab != tab) UpdateStatus(*tab, TabChangeStyle::kIdle);
  }
}

void TabGroup::UpdateStatus(TabButton& button, int status) {
  showLook(button.background.get(), tabChangeStyle->tabStatuses.at(size_t(status)));
  button.UpdateStatus(button, status);
}

void TabGroup::OnTabSelected(TabButton& button) {
  // The events run the menu's own code, which may close the menu or destroy tabs: hold on to
  // the tab weakly and look again after each.
  engine::Ref<TabButton> chosen = button;
  if (TabButton* old = selectedTab.get()) old->onTabDeSelected.invoke();
  if (!chosen) return;
  selectedTab = chosen;
  ResetTabs();
  UpdateStatus(*chosen, TabChangeStyle::kSelected);
  chosen->onTabSelected.invoke();
  if (!chosen) return;
  const size_t page = size_t(chosen->transform().siblingIndex());
  for (size_t k = 0; k < objectsToSwap.size(); ++k) {
    engine::Ref<engine::Object> entry = objectsToSwap[k];
    if (entry) entry->setActive(k == page);
  }
}

engine::Routine TabGroup::OpenButton(int index) {
  co_await engine::NextPhysicsStep{};
  if (!alive()) co_return;
  engine::Ref<TabButton> tab = tabButtons.at(size_t(index));
  if (tab) OnTabSelected(*tab);
}

}  // namespace game
