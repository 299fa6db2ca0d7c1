// The tab bar: looks on hover, leave and select, the pages that go with the selected tab, a tab's
// own style, and the panel controller opening on its default tab one physics step later.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/TabButton.h"
#include "game/flow/TabGroup.h"
#include "game/flow/TabPanelController.h"
#include "support/Frames.h"

using namespace game;
using engine::Color;

namespace {

const Color kIdle{0.1f, 0.1f, 0.1f, 1}, kHover{0.5f, 0.5f, 0.5f, 1}, kSelected{0.9f, 0.9f, 0.9f, 1};
const Color kOwnIdle{1, 0, 0, 1}, kOwnHover{0, 1, 0, 1}, kOwnSelected{0, 0, 1, 1};

std::vector<TabStatus> looks(Color idle, Color hover, Color selected, engine::Sprite sprite) {
  return {{"Idle", sprite, idle}, {"Hover", sprite, hover}, {"Selected", sprite, selected}};
}

// A menu root with a tab bar of four tabs side by side (200 units wide each, along the bottom of
// the screen) and four pages. The tabs are created in the order `order` names their sibling
// positions, so the group has to sort them.
struct Tabs : ::testing::Test, support::FrameSteps<Tabs> {
  std::vector<std::string> events;  // before the engine, which may still call into it as it goes
  engine::Engine engine{engine::EngineOptions{}};
  engine::Object* menu = nullptr;
  TabGroup* group = nullptr;
  TabPanelController* controller = nullptr;
  std::vector<TabButton*> tabs;  // by sibling position
  std::vector<engine::Object*> pages;

  void build(std::vector<int> order = {0, 1, 2, 3}, int ownStyleAt = -1, bool menuOpen = true) {
    engine.scene().load([&](engine::Scene& s) {
      engine::Object& canvas = s.createObject("Canvas");
      canvas.addComponent<engine::Canvas>();
      controller = &canvas.addComponent<TabPanelController>();
      menu = &s.createObject("Menu", &canvas.transform());
      engine::Object& bar = s.createObject("Bar", &menu->transform());
      bar.addComponent<engine::RectTransform>().stretch();
      bar.addComponent<TabChangeStyle>().tabStatuses =
          looks(kIdle, kHover, kSelected, engine::Sprite::RoundRect);
      group = &bar.addComponent<TabGroup>();
      tabs.assign(4, nullptr);
      for (int position : order) {
        engine::Object& tab = s.createObject("Tab" + std::to_string(position), &bar.transform());
        tab.addComponent<engine::RectTransform>().place({0, 0}, {200, 100},
                                                        {100 + 200 * position, 50});
        tab.addComponent<engine::Image>();
        if (position == ownStyleAt)
          tab.addComponent<TabChangeStyle>().tabStatuses =
              looks(kOwnIdle, kOwnHover, kOwnSelected, engine::Sprite::Star);
        auto& button = tab.addComponent<TabButton>();
        button.tabGroup = *group;
        const std::string name = tab.name();
        button.onTabSelected.subscribe([this, name] { events.push_back("select " + name); });
        button.onTabDeSelected.subscribe([this, name] { events.push_back("deselect " + name); });
        tabs[size_t(position)] = &button;
      }
      // Joined in creation order, but placed by position among the siblings.
      for (int position = 0; position < 4; ++position)
        tabs[size_t(position)]->transform().setSiblingIndex(position);
      pages.clear();
      for (int i = 0; i < 4; ++i) {
        pages.push_back(&s.createObject("Page" + std::to_string(i), &menu->transform()));
        group->objectsToSwap.emplace_back(*pages.back());
      }
      controller->parent = *menu;
      controller->tabGroup = *group;
      menu->setActive(menuOpen);
    });
    frames(3);  // the tabs start, join and are sorted
  }
  void pointerAt(int position) {
    engine.input().injectPointerPosition({100 + 200 * position, 50});
    frames(1);
  }
  Color look(int position) { return tabs[size_t(position)]->background->color; }
  std::vector<Color> allLooks() { return {look(0), look(1), look(2), look(3)}; }
  std::vector<bool> shownPages() {
    std::vector<bool> shown;
    for (auto* page : pages) shown.push_back(page->activeSelf());
    return shown;
  }
};

}  // namespace

TEST_F(Tabs, TabsJoinInAnyOrderAndAreSortedBySiblingPosition) {
  build({2, 0, 3, 1});
  ASSERT_EQ(group->tabButtons.size(), 4u);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(group->tabButtons[size_t(i)], tabs[size_t(i)]) << i;
}

TEST_F(Tabs, HoverLeaveAndSelectShowTheThreeLooks) {
  build();
  pointerAt(1);
  EXPECT_EQ(allLooks(), (std::vector<Color>{kIdle, kHover, kIdle, kIdle})) << "hovered";
  engine.input().injectPointerPosition({540, 1500});  // off every tab
  frames(1);
  EXPECT_EQ(allLooks(), (std::vector<Color>{kIdle, kIdle, kIdle, kIdle})) << "left";

  group->OnTabSelected(*tabs[2]);
  pointerAt(2);
  EXPECT_EQ(allLooks(), (std::vector<Color>{kIdle, kIdle, kSelected, kIdle}))
      << "hovering the selected tab keeps its look";
  pointerAt(0);
  EXPECT_EQ(allLooks(), (std::vector<Color>{kHover, kIdle, kSelected, kIdle}));
  engine.input().injectPointerPosition({540, 1500});
  frames(1);
  EXPECT_EQ(allLooks(), (std::vector<Color>{kIdle, kIdle, kSelected, kIdle}))
      << "leaving puts every unselected tab back";
}

TEST_F(Tabs, AClickSelectsTheTabAndShowsThePageAtItsSiblingPosition) {
  build({3, 1, 0, 2});
  engine.input().injectPointer(true, {100 + 200 * 2, 50});
  frames(1);
  engine.input().injectPointer(false, {100 + 200 * 2, 50});
  frames(1);
  EXPECT_EQ(group->selectedTab, tabs[2]);
  EXPECT_EQ(shownPages(), (std::vector<bool>{false, false, true, false}));
  EXPECT_EQ(tabs[2]->background->sprite, engine::Sprite::RoundRect);
  EXPECT_EQ(events, (std::vector<std::string>{"select Tab2"}));
}

TEST_F(Tabs, SelectingAgainRunsEveryStepAgain) {
  build();
  group->OnTabSelected(*tabs[1]);
  group->OnTabSelected(*tabs[3]);
  group->OnTabSelected(*tabs[3]);
  EXPECT_EQ(events, (std::vector<std::string>{"select Tab1", "deselect Tab1", "select Tab3",
                                              "deselect Tab3", "select Tab3"}));
  EXPECT_EQ(allLooks(), (std::vector<Color>{kIdle, kIdle, kIdle, kSelected}));
  EXPECT_EQ(shownPages(), (std::vector<bool>{false, false, false, true}));
}

TEST_F(Tabs, ATabWithItsOwnStyleShowsItsOwnLooks) {
  build({0, 1, 2, 3}, 1);
  pointerAt(1);
  EXPECT_EQ(look(1), kOwnHover);
  EXPECT_EQ(tabs[1]->background->sprite, engine::Sprite::Star);
  group->OnTabSelected(*tabs[1]);
  EXPECT_EQ(look(1), kOwnSelected);
  group->OnTabSelected(*tabs[0]);
  EXPECT_EQ(allLooks(), (std::vector<Color>{kSelected, kOwnIdle, kIdle, kIdle}))
      << "the other tabs keep the group's looks";
}

TEST_F(Tabs, OpeningTheMenuSelectsTheDefaultTabOnePhysicsStepLater) {
  build({0, 1, 2, 3}, -1, false);
  controller->defualtOpenMenuIndex = 2;
  controller->OpenTabMenu();
  EXPECT_TRUE(menu->activeSelf());
  // Frames of 1/60 s and physics steps of 1/50 s: a frame may have no step.
  const float openedAt = engine.time().fixedTime();
  while (engine.time().fixedTime() == openedAt) {
    EXPECT_FALSE(group->selectedTab) << "not before the next physics step";
    frames(1);
  }
  EXPECT_EQ(group->selectedTab, tabs[2]);
  EXPECT_EQ(shownPages(), (std::vector<bool>{false, false, true, false}));

  controller->CloseTabMenu();
  EXPECT_FALSE(controller->isOpen());
  controller->defualtOpenMenuIndex = 7;  // no such tab: a contained error, the menu still opens
  controller->OpenTabMenu();
  frames(3);
  EXPECT_TRUE(controller->isOpen());
  EXPECT_EQ(group->selectedTab, tabs[2]);
}
