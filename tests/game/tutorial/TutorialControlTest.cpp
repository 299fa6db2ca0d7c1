// The first-run tutorial on the shipped court: the balance waits of steps 2 and 4, the merge
// partner that cannot be picked up in step 3, a purchase in step 1, the reminder after the
// tutorial that acts only on a change; and the tap hand's reach.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "../content/ShippedCourtFixture.h"
#include "engine/camera/Camera.h"
#include "engine/input/Input.h"
#include "engine/persist/PrefStore.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/behaviours/RagdollActions.h"
#include "game/court/Basketballer.h"
#include "game/court/Conditions.h"
#include "game/court/GameControl.h"
#include "game/court/GridObject.h"
#include "game/court/GridSO.h"
#include "game/assets/GameAssets.h"
#include "game/economy/DunkControl.h"
#include "game/economy/IncrementalButton.h"
#include "game/economy/IncrementalData.h"
#include "game/economy/MoneyControlManager.h"
#include "game/tutorial/TapTutorail.h"
#include "game/tutorial/TutorialControl.h"

using namespace game;
using engine::vec2;
using engine::vec3;

namespace {

struct TutorialControlTest : test::ShippedCourtFixture {
  TutorialControl& tutorial() { return *TutorialControl::Instance(engine.scene()); }
  GameControl& control() { return *GameControl::Instance(engine.scene()); }
  GridObject& slot(size_t i) { return *control().grids.at(i); }
  float& money() { return MoneyControlManager::Instance(engine.scene())->currentMoney; }
  // Shown by the tutorial (the in-game panel around it opens only at tap to play).
  bool shown(const engine::Ref<engine::Object>& o) { return o && o->activeSelf(); }
  bool buying() { return shown(DunkControl::Instance(engine.scene())->incButtons); }
  engine::Color colourOf(GridObject& s) {
    return s.getComponent<engine::MeshRenderer>()->material().color;
  }
  const GridSO& colours() { return assets->get<GridSO>("Grid"); }

  vec2 screenOf(vec3 world) {
    const vec3 p = engine::Camera::main(engine.scene())->worldToScreenPoint(world);
    return {p.x, p.y};
  }
  // A press on the figure's body.
  void press(const Basketballer& figure) {
    engine.input().injectPointer(true, screenOf(figure.transform().position() + engine::kUp));
    frames(1);
  }
  void release() {
    engine.input().injectPointer(false, engine.input().pointerPosition());
    frames(1);
  }
  // Drags the figure until it hangs over `at`, and drops it there.
  void dragTo(const Basketballer& figure, vec3 at) {
    press(figure);
    const vec2 from = engine.input().pointerPosition();
    const vec2 to = screenOf({at.x, 0, at.z - RagdollOpenAction::kForwardOffset});
    for (int i = 1; i <= 36; ++i) {
      engine.input().injectPointerPosition(glm::mix(from, to, float(i) / 36.0f));
      frames(1);
    }
    release();
  }
};

TEST_F(TutorialControlTest, EachBalanceWaitEndsOnTheFirstCheckAtItsAmountAndNotBelow) {
  struct Case {
    const char* step;
    float amount;
    std::function<void(TutorialControlTest&)> reach;
  };
  const Case cases[] = {
      {"step 2", 10,
       [](TutorialControlTest& t) { t.tutorial().startRoutine(t.tutorial().SetTutorial2()); }},
      {"step 4", 15,
       [](TutorialControlTest& t) { t.control().startRoutine(t.tutorial().SetTutorial4()); }},
  };
  for (const Case& c : cases)
    for (const bool enoughAlready : {false, true}) {
      SCOPED_TRACE(std::string(c.step) + (enoughAlready ? ", enough already" : ", one short"));
      engine.scene().reload();
      frames(2);
      money() = enoughAlready ? c.amount : c.amount - 1;
      c.reach(*this);  // the first check runs as the step starts, within this frame
      if (!enoughAlready) {
        frames(60);
        EXPECT_FALSE(shown(tutorial().buyPlayerArrow));
        EXPECT_FALSE(buying());
        money() = c.amount;
        frames(6);  // the next check, 0.1 s on
      }
      EXPECT_TRUE(shown(tutorial().buyPlayerArrow));
      EXPECT_TRUE(buying());
    }
}

TEST_F(TutorialControlTest, TheMergePartnerCannotBePickedUpUntilTheMerge) {
  Basketballer& figure = *tutorial().tutorialBasketballer;
  dragTo(figure, slot(2).transform().position());
  frames(1);
  ASSERT_TRUE(tutorial().tutorial1);
  control().BuyPlayer();
  frames(60);
  Basketballer& partner = *tutorial().tutorialBasketballer2;
  ASSERT_EQ(slot(0).currentBasketballer.get(), &partner);
  EXPECT_TRUE(tutorial().tutorial2);
  EXPECT_TRUE(shown(tutorial().handImg));

  press(partner);
  EXPECT_FALSE(partner.conditions->isTouchingByPlayer);
  release();
  EXPECT_EQ(partner.confirmedGridObject.get(), &slot(0)) << "it stood still where it landed";

  dragTo(figure, partner.transform().position());
  EXPECT_EQ(partner.level, 1);
  EXPECT_TRUE(tutorial().tutorial3);
  frames(1);
  EXPECT_FALSE(shown(tutorial().handImg));
  press(partner);
  EXPECT_TRUE(partner.conditions->isTouchingByPlayer);
  release();
}

TEST_F(TutorialControlTest, APurchaseInStepOneLeavesTheTutorialAlone) {
  ASSERT_FALSE(buying());
  control().BuyPlayer();
  frames(30);
  const TutorialControl& t = tutorial();
  EXPECT_FALSE(t.tutorial1 || t.tutorial2 || t.tutorial3 || t.tutorial4 || t.tutorial5);
  EXPECT_FALSE(t.tutorialBasketballer2);
  EXPECT_FALSE(buying());
  EXPECT_FALSE(shown(t.buyPlayerArrow));
  EXPECT_TRUE(shown(t.tutorialText1));
}

// Left half-way (a quit, a kill), the tutorial starts over on the editor's court: what it spent
// on the figures it does not keep comes back, and the price is the first one again.
TEST_F(TutorialControlTest, StartingOverGivesBackWhatTheUnfinishedTutorialSpent) {
  auto buyButton = [&]() -> IncrementalButton& {
    for (IncrementalButton* button : engine.scene().findAll<IncrementalButton>(true))
      if (button->incrementalData && button->incrementalData->name() == kBuyTrackAsset)
        return *button;
    throw std::logic_error("no buy button");
  };
  const float atStart = money();
  const int figuresAtStart = int(engine.scene().findAll<Basketballer>().size());
  MoneyControlManager::Instance(engine.scene())->ChangeMoney(100);
  for (int bought = 0; bought < 2; ++bought) buyButton().Buy();
  frames(30);
  ASSERT_EQ(buyButton().incrementalData->CurrentLevel(), 2);
  ASSERT_LT(money(), atStart + 100);

  for (int restart = 0; restart < 2; ++restart) {
    SCOPED_TRACE(restart);
    engine.scene().reload();
    frames(2);
    EXPECT_FALSE(tutorial().isTutorialPlayed);
    EXPECT_EQ(int(engine.scene().findAll<Basketballer>().size()), figuresAtStart);
    EXPECT_EQ(money(), atStart);
    EXPECT_EQ(buyButton().incrementalData->CurrentLevel(), 0);
  }

  // Once played, nothing is given back any more and nothing of it stays stored.
  engine.prefs().setInt(TutorialControl::kPlayedKey, 1);
  engine.scene().reload();
  frames(2);
  MoneyControlManager::Instance(engine.scene())->ChangeMoney(100);
  buyButton().Buy();
  engine.scene().reload();
  frames(2);
  EXPECT_EQ(buyButton().incrementalData->CurrentLevel(), 1);
  const nlohmann::json ints = engine.prefs().toJson().value("ints", nlohmann::json::object());
  for (const auto& [key, value] : ints.items())
    EXPECT_FALSE(key.starts_with(TutorialControl::kStartKeyPrefix)) << key;
}

TEST_F(TutorialControlTest, AfterTheTutorialTheReminderActsOnlyWhenTheStartRowEmptiesOrFills) {
  engine.prefs().setInt(TutorialControl::kPlayedKey, 1);
  engine.scene().reload();
  frames(2);
  TutorialControl& t = tutorial();
  EXPECT_TRUE(t.isTutorialPlayed);
  EXPECT_FALSE(shown(t.tutorialText1) || t.tutorial1);
  EXPECT_TRUE(buying());
  // No figure stands on the court, so none on the start row: the reminder shows.
  EXPECT_TRUE(t.connectBool);
  EXPECT_TRUE(shown(t.tutorialText4) && shown(t.startGrids));
  EXPECT_EQ(colourOf(slot(0)), colours().availableColor);

  // Showing, it is not run again, though the count is taken every frame.
  const engine::Color marked{1, 0, 0, 1};
  slot(0).SetGridColor(marked);
  frames(10);
  EXPECT_EQ(colourOf(slot(0)), marked);

  control().BuyPlayer();  // onto the first start slot
  frames(1);
  EXPECT_EQ(t.startPlayer, 1);
  EXPECT_FALSE(t.connectBool || shown(t.tutorialText4) || shown(t.startGrids));
  EXPECT_EQ(colourOf(slot(0)), colours().inactiveColor);

  slot(0).currentBasketballer->DestroyPlayer();
  frames(2);
  EXPECT_TRUE(t.connectBool && shown(t.tutorialText4));
  EXPECT_EQ(colourOf(slot(0)), colours().availableColor);
}

// The hand follows a drag from the press point, never beyond its reach.
TEST(TapTutorailTest, TheHandsFollowTheDragUpToTheirReach) {
  struct Case {
    float drag, expected;
  };
  for (const Case c : {Case{120, 50}, Case{30, 30}}) {
    SCOPED_TRACE(c.drag);
    engine::Engine engine{engine::EngineOptions{}};
    TapTutorail* tap = nullptr;
    engine::RectTransform *basic = nullptr, *pressed = nullptr;
    engine.scene().load([&](engine::Scene& s) {
      engine::Object& canvas = s.createObject("Canvas");
      canvas.addComponent<engine::Canvas>();
      for (auto** hand : {&basic, &pressed})
        *hand = &s.createObject("Hand", &canvas.transform()).addComponent<engine::RectTransform>();
      tap = &canvas.addComponent<TapTutorail>();
      tap->basicHandImage = basic->object();
      tap->clickHandImage = pressed->object();
      tap->offset = 50;
    });
    engine.input().injectPointer(true, {400, 700});
    engine.runFrame(engine::kHeadlessFrame);
    EXPECT_FALSE(basic->object().activeSelf());
    engine.input().injectPointerPosition({400 + c.drag, 700});
    engine.runFrame(engine::kHeadlessFrame);
    for (const auto* hand : {basic, pressed}) {
      EXPECT_FLOAT_EQ(hand->anchoredPosition.x, c.expected);
      EXPECT_FLOAT_EQ(hand->anchoredPosition.y, 0);
    }
    engine.quit();
  }
}

}  // namespace
