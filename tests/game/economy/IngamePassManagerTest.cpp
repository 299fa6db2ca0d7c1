// The reward track: which reward lights and raises its event on each fill step, completing a
// period and what follows the last one, what a restart restores, and the look-up by tag.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/persist/PrefStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/IngamePassManager.h"
#include "support/Frames.h"

using namespace game;
using Settings = IngamePassManager::Settings;

namespace {

// The pointers lead into the scene that load() built last and are set again by each load(). raised
// and completed belong to the fixture and carry over, so a test that loads twice resets whichever
// it checks afterwards.
struct PassTrackTest : ::testing::Test, support::FrameSteps<PassTrackTest> {
  engine::Engine engine{engine::EngineOptions{}};
  IngamePassManager* track = nullptr;
  engine::Image* bar = nullptr;
  engine::RectTransform* icons = nullptr;
  std::vector<std::string> raised;  // "period:tag" per event, in order
  int completed = 0;

  // Three periods; period p has rewards "p-25", "p-50", "p-100" at 0.25, 0.5 and 1.
  void load(Settings after = Settings::RepeatPeriods) {
    engine.scene().load([&](engine::Scene& s) {
      engine::Object& root = s.createObject("Track");
      root.setActive(false);  // wired first, as the editor's scene would be
      bar = &s.createObject("Bar", &root.transform()).addComponent<engine::Image>();
      bar->setFillAmount(0.0f);
      icons = &s.createObject("Icons", &root.transform()).addComponent<engine::RectTransform>();
      // The icon positions follow from this width: measured from the centre, thresholds 0.25, 0.5
      // and 1 land at x = -200, 0 and 400.
      icons->sizeDelta = {800, 100};
      track = &root.addComponent<IngamePassManager>();
      track->fillableImage = *bar;
      track->container = *icons;
      track->OnPeriodFinishAction = after;
      track->PassDisplayPrefab = {"Icon", [](engine::Object& o) {
                                    o.addComponent<engine::RectTransform>();
                                    o.addComponent<engine::Image>();
                                    o.addComponent<PassDisplay>();
                                  }};
      for (int p = 0; p < 3; ++p) {
        IngamePassManager::Passes period;
        for (float threshold : {0.25f, 0.5f, 1.0f}) {
          auto pass = std::make_shared<Pass>();
          // The three thresholds are exact in binary, so the cast to int gives 25, 50 and 100 with
          // no rounding down.
          pass->Tag = std::to_string(p) + "-" + std::to_string(int(threshold * 100));
          pass->sprite = engine::Sprite::Gift;
          pass->spriteActive = engine::Sprite::Star;
          pass->threshold = threshold;
          // The tag is copied, because capturing the shared pointer would make the pass own itself
          // through its own event. The index is read when the event fires, so each entry shows
          // which period was current at that moment.
          pass->Event.subscribe([this, tag = pass->Tag] {
            raised.push_back(std::to_string(track->index) + ":" + tag);
          });
          period.passes.push_back(pass);
        }
        track->PassesList.push_back(std::move(period));
      }
      track->OnPassesCompleted.subscribe([this] { ++completed; });
      root.setActive(true);
    });
  }
  // Reads the period now on show, so after a completion icon(0) is the new period's first icon. An
  // index past the rewards throws from at().
  engine::Sprite icon(int i) const {
    return track->currentPasses.passes.at(size_t(i))->PassDisplay->Image->sprite;
  }
};

}  // namespace

TEST_F(PassTrackTest, TheHighestRewardReachedLightsAndRaisesOnEveryStep) {
  load();
  frames(1);  // the restored empty fill
  EXPECT_TRUE(raised.empty());
  ASSERT_EQ(icons->transform().childCount(), 3);
  // Icons sit along the container's width at their thresholds.
  EXPECT_FLOAT_EQ(track->currentPasses.passes[0]->PassDisplay->transform().localPosition().x,
                  800 * 0.25f - 400);

  // The arguments are the amount, the seconds and whether the amount is added to the current fill.
  // One second is sixty frames here, so the loop below watches the whole fill.
  track->SetFillAmount(0.6f, 1.0f, false);
  std::vector<float> fills;
  for (int i = 0; i < 60; ++i) {
    // Taken before the frame, so the checks count just the events of this one step.
    const size_t before = raised.size();
    frames(1);
    const float fill = bar->fillAmount();
    // Every step at or past 0.25 raises exactly one event: the highest reached.
    if (fill < 0.25f) {
      EXPECT_EQ(raised.size(), before) << fill;
    } else {
      ASSERT_EQ(raised.size(), before + 1) << fill;
      EXPECT_EQ(raised.back(), fill < 0.5f ? "0:0-25" : "0:0-50") << fill;
    }
  }
  EXPECT_FLOAT_EQ(bar->fillAmount(), 0.6f);
  EXPECT_EQ(icon(0), engine::Sprite::Star);
  EXPECT_EQ(icon(1), engine::Sprite::Star);
  EXPECT_EQ(icon(2), engine::Sprite::Gift);  // above the fill: unchanged
  EXPECT_EQ(completed, 0);

  // Drops the 0.25 and 0.5 events of the first fill, so the check on the last event speaks for the
  // second fill alone.
  raised.clear();
  // Half a second is thirty frames. The other ten leave room for the completion, and show that the
  // new period stays empty afterwards.
  track->SetFillAmount(1.0f, 0.5f, false);
  frames(40);
  // The full bar raises the 1.0 reward, then completes the period: period 1, empty, new icons.
  EXPECT_EQ(raised.back(), "0:0-100");
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(track->index, 1);
  EXPECT_FLOAT_EQ(bar->fillAmount(), 0.0f);
  EXPECT_EQ(track->currentPasses.passes[0]->Tag, "1-25");
  // Still three, not six: the finished period's icons are gone from the container before the new
  // ones are counted.
  EXPECT_EQ(icons->transform().childCount(), 3);
  EXPECT_EQ(icon(0), engine::Sprite::Gift);
}

TEST_F(PassTrackTest, ARelativeFillOfPointTwoFromPointEightCompletesThePeriod) {
  load();
  track->SetFillAmount(0.8f, 0.0f, false);
  frames(1);
  EXPECT_EQ(raised.back(), "0:0-50");
  // Relative: 0.8 + 0.2 reaches exactly 1 in float and completes the period. Taken as an absolute
  // amount, 0.2 would lower the bar and complete nothing.
  track->SetFillAmount(0.2f, 0.3f, true);
  frames(30);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(track->index, 1);
  EXPECT_EQ(raised.back(), "0:0-100");
}

TEST_F(PassTrackTest, AfterTheLastPeriodEachSettingPicksItsNext) {
  struct Case {
    Settings setting;
    std::vector<int> allowed;
  };
  for (Case c : {Case{Settings::RepeatPeriods, {0}}, Case{Settings::ContinueFromLastPeriod, {2}},
                 Case{Settings::Random, {0, 1, 2}}}) {
    SCOPED_TRACE(int(c.setting));
    engine.prefs().deleteAll();
    // Index 2 is the last of the three periods, so one full bar is enough to need the setting's
    // choice. It is stored before load() because the track takes its period from there as it
    // starts.
    engine.prefs().setInt("IndexKey", 2);
    load(c.setting);
    // The fixture lives through all three cases, so the count has to start again for each.
    completed = 0;
    track->SetFillAmount(1.0f, 0.0f, false);
    frames(1);
    EXPECT_EQ(completed, 1);
    // A random pick can only be checked for membership. The other two settings allow a single
    // index, which makes the same check exact for them.
    EXPECT_NE(std::find(c.allowed.begin(), c.allowed.end(), track->index), c.allowed.end());
    EXPECT_EQ(track->currentPasses.passes[0]->Tag, std::to_string(track->index) + "-25");
  }
}

TEST_F(PassTrackTest, QuittingAtPointFourOfPeriodOneRestoresBoth) {
  load();
  track->SetFillAmount(1.0f, 0.0f, false);
  frames(1);
  track->SetFillAmount(0.4f, 0.2f, false);
  frames(15);
  engine.quit();
  EXPECT_FALSE(engine.prefs().dirty());  // flushed
  EXPECT_EQ(engine.prefs().getInt("IndexKey"), 1);
  EXPECT_FLOAT_EQ(engine.prefs().getFloat("FillAmountKey"), 0.4f);

  raised.clear();
  load();
  frames(1);
  EXPECT_EQ(track->index, 1);
  EXPECT_FLOAT_EQ(bar->fillAmount(), 0.4f);
  // The reward already reached lights and raises again through the zero-length fill.
  EXPECT_EQ(raised, std::vector<std::string>{"1:1-25"});
  EXPECT_EQ(icon(0), engine::Sprite::Star);
}

TEST_F(PassTrackTest, AQuitDuringAFillKeepsWhereTheBarWasGoing) {
  load();
  track->SetFillAmount(0.3f, 1.0f, true);
  frames(10);
  // Losing focus is what triggers the write here. Ten frames into a one-second fill the bar is
  // still short of 0.3, so the stored value has to be the target and not the fill on show.
  engine.setFocus(false);
  EXPECT_FLOAT_EQ(engine.prefs().getFloat("FillAmountKey"), 0.3f);
}

TEST_F(PassTrackTest, TagsAreFoundInPeriodOrderAndExactly) {
  load();
  auto pass = track->GetPassByTag("2-50");
  ASSERT_TRUE(pass);
  // Compares the pointers: the look-up hands out the very pass in the list, not a copy with the
  // same tag.
  EXPECT_EQ(pass, track->PassesList[2].passes[1]);
  // A tag cut short and one with a trailing space both miss, which rules out prefix matching and
  // trimming.
  EXPECT_FALSE(track->GetPassByTag("2-5"));
  EXPECT_FALSE(track->GetPassByTag("2-50 "));
}
