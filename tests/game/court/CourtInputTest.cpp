// The finger on the shipped court: taps speed play up (and the badge says so) unless the
// developer panel's speed slider is in charge; a drag that meets a dunk show ends with the figure
// on a slot, sinking and rising with the others, and no press picks a figure during the show.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/Ui.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/content/ShippedCourtFixture.h"
#include "game/court/Basketballer.h"
#include "game/court/SpeedIndicator.h"
#include "game/economy/DunkControl.h"
#include "game/flow/TabPanelController.h"
#include "game/flow/dev/CameraSettings.h"
#include "game/statemachine/StateMachine.h"

using namespace game;

namespace {

struct CourtInput : test::StoredCourtFixture {
  // A stored court, in play.
  void play(const std::map<size_t, int>& levels) {
    storeCourt(levels);
    ASSERT_TRUE(engine.ui().click("TapToPlayButton"));
    frames(2);
  }
  float timeScale() { return engine.time().timeScale(); }
  engine::Object& badge() { return *engine.scene().findObject("SpeedBadge", true); }
  std::string badgeText() {
    return badge().getComponentInChildren<engine::Text>(true)->text;
  }
  // A tap on the floor of an empty slot: no button, no figure.
  void tapFloor(size_t emptySlot) {
    const engine::vec2 at = screenOf(slot(emptySlot).transform().position());
    engine.input().injectPointer(true, at);
    frames(1);
    engine.input().injectPointer(false, at);
    frames(1);
  }
  std::string stateOf(Basketballer& figure) {
    return figure.getComponent<StateMachine>()->currentStateName();
  }
  DunkControl& dunk() { return *DunkControl::Instance(engine.scene()); }
  void startShow() { dunk().IncreaseBar(dunk().neededCash() + 1.0f); }
  // Seconds of play until the show has handed everything back.
  void playShowOut() {
    for (int i = 0; i < 30 * 60 && dunk().showRunning(); ++i) frames(1);
    frames(150);  // the figures' rise
  }
};

TEST_F(CourtInput, TapsOnTheCourtSpeedPlayUpToTheCapAndTheBadgeShowsIt) {
  play({{0, 0}, {1, 1}});
  EXPECT_FLOAT_EQ(timeScale(), 1.0f);
  EXPECT_FALSE(badge().activeInHierarchy());
  for (int tap = 0; tap < 3; ++tap) tapFloor(22);
  EXPECT_NEAR(timeScale(), 1.5f, 0.02f);
  EXPECT_TRUE(badge().activeInHierarchy());
  EXPECT_EQ(badgeText(), "\xE2\x96\xB6\xE2\x96\xB6 1.5\xC3\x97");
  frames(90);
  EXPECT_FLOAT_EQ(timeScale(), 1.0f) << "back to normal a second of game time later";
  EXPECT_FALSE(badge().activeInHierarchy());

  // Picking a figure up is no tap.
  pickUp(0);
  release();
  EXPECT_FLOAT_EQ(timeScale(), 1.0f);
}

TEST_F(CourtInput, TheDeveloperSpeedSliderWinsWhileItsPanelIsOpen) {
  play({{0, 0}});
  auto& panel = *engine.scene().findFirst<TabPanelController>();
  panel.OpenTabMenu();
  frames(3);
  ASSERT_TRUE(panel.isOpen());
  engine.scene().findFirst<CameraSettings>()->Reference.gameSpeedSlider->setValue(2.0f);
  frames(30);
  EXPECT_FLOAT_EQ(timeScale(), 2.0f);
  EXPECT_EQ(badgeText(), "\xE2\x96\xB6\xE2\x96\xB6 2.0\xC3\x97");
  panel.CloseTabMenu();
  frames(2);
  EXPECT_LE(timeScale(), 1.5f) << "closed, the taps' speed-up is back in charge";
  frames(90);
  EXPECT_FLOAT_EQ(timeScale(), 1.0f);
}

TEST_F(CourtInput, ADragThatMeetsADunkShowEndsOnASlotAndNoPressPicksDuringIt) {
  struct Case {
    const char* name;
    int heldFrames;  // before the show starts
    size_t over;     // the slot the finger carries the figure over
    size_t endsOn;
  };
  for (Case c : {Case{"a long hold over a free slot drops there", 40, 12, 12},
                 Case{"a brief press goes back", 5, 12, 0},
                 Case{"over the figure's own slot stays", 40, 0, 0}}) {
    SCOPED_TRACE(c.name);
    play({{0, 0}, {1, 1}, {6, 2}});
    Basketballer& figure = *figureOn(0);
    const float standY = figure.transform().position().y;
    pickUp(0);
    carryOver(c.over, c.heldFrames);
    startShow();
    frames(2);
    EXPECT_NE(stateOf(figure), "HoldByPlayer") << "let go at the show's start";
    EXPECT_EQ(figureOn(c.endsOn), &figure);
    EXPECT_EQ(figure.confirmedGridObject.get(), &slot(c.endsOn));
    release();  // the finger lifts later, during the show

    // A press during the show picks nothing.
    frames(60);
    pickUp(1);
    frames(30);
    EXPECT_NE(stateOf(*figureOn(1)), "HoldByPlayer");
    release();

    playShowOut();
    EXPECT_NEAR(figure.transform().position().y, standY, 0.01f) << "risen with the others";
    for (size_t i : {size_t(1), size_t(6)})
      EXPECT_NEAR(figureOn(i)->transform().position().y, standY, 0.01f) << i;
  }
}

}  // namespace
