// Offline earnings: the time away a start measures, when the last-seen time is written, and the
// panel's count, gauge and claim.
#include <gtest/gtest.h>

#include <chrono>
#include <tuple>

#include "engine/core/Engine.h"
#include "engine/persist/SaveFile.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/economy/MoneyControlManager.h"
#include "game/economy/OfflineEarningDisplay.h"
#include "game/economy/OfflineEarningManager.h"

using namespace game;
using namespace std::chrono_literals;

namespace {

struct OfflineTest : ::testing::Test {
  engine::Engine engine{engine::EngineOptions{}};
  MoneyControlManager* wallet = nullptr;
  OfflineEarningManager* manager = nullptr;
  OfflineEarningDisplay* display = nullptr;
  engine::Image* gauge = nullptr;
  engine::Text* value = nullptr;
  int canClaim = 0;

  engine::WallClock::Clock::time_point now() { return engine.wallClock().now(); }
  void awayFor(std::chrono::system_clock::duration away) {
    engine.saveFile().saveDateTime("OfflineEarning", now() - away);
  }
  void load(float rate = 2.0f) {
    engine.scene().load([&](engine::Scene& s) {
      engine::Object& managers = s.createObject("Managers");
      wallet = &managers.addComponent<MoneyControlManager>();
      manager = &managers.addComponent<OfflineEarningManager>();
      engine::Object& panel = s.createObject("OfflinePanel");
      gauge = &s.createObject("Gauge", &panel.transform()).addComponent<engine::Image>();
      gauge->setFillAmount(0.0f);
      value = &s.createObject("Value", &panel.transform()).addComponent<engine::Text>();
      display = &panel.addComponent<OfflineEarningDisplay>();
      display->IncrementalData = rate;
      display->fillAmountImage = *gauge;
      display->valueText = *value;
      display->delay = 0.5f;
      display->CanClaim.subscribe([this] { ++canClaim; });
    });
  }
  void seconds(double s) {
    for (long i = 0, n = std::lround(s * 60); i < n; ++i) engine.runFrame(engine::kHeadlessFrame);
  }
  bool panelShown() const { return display->object().activeSelf(); }
};

}  // namespace

TEST_F(OfflineTest, TimeAwayIsWholeSecondsKeptToTheCap) {
  struct Case {
    const char* what;
    std::optional<std::chrono::system_clock::duration> away;
    int passed;
  };
  for (Case c : {Case{"no saved time", std::nullopt, 0}, Case{"30 minutes", 30min, 1800},
                 Case{"just under a second", 999ms, 0}, Case{"a second and a half", 1500ms, 1},
                 Case{"three hours", 3h, 7200}, Case{"a clock set back", -1h, 0}}) {
    SCOPED_TRACE(c.what);
    engine.saveFile().deleteAll();
    if (c.away) awayFor(*c.away);
    load();
    EXPECT_EQ(manager->passedSecond, c.passed);
    EXPECT_EQ(OfflineEarningManager::PassedSecond(engine.scene()), c.passed);
    // Nothing to pay: the panel is gone before the first frame can take a press.
    EXPECT_EQ(panelShown(), c.passed > 0);
  }
}

// Centuries apart the nanosecond difference of two times overflows: a clock set back from 2026 to
// 1700 must pay nothing, not wrap round to the cap, and one set forward pays the cap.
TEST_F(OfflineTest, AClockSetBackCenturiesPaysNothingAndOneSetForwardPaysTheCap) {
  using std::chrono::year;
  auto jan1 = [](int y) {
    return std::chrono::time_point_cast<engine::WallClock::Clock::duration>(
        std::chrono::sys_days(year(y) / 1 / 1));
  };
  for (auto [now, last, passed] : {std::tuple{1700, 2026, 0}, std::tuple{2261, 1680, 7200},
                                   std::tuple{1680, 2261, 0}}) {
    SCOPED_TRACE(now);
    engine.wallClock().setStart(jan1(now));
    engine.saveFile().saveDateTime("OfflineEarning", jan1(last));
    load();
    EXPECT_EQ(manager->passedSecond, passed);
  }
}

TEST_F(OfflineTest, LastSeenIsWrittenAtStartOnFocusLossAndQuitAndMeasuredOncePerStart) {
  awayFor(30min);
  load();
  // Counted as seen from the start, so a kill right now would not pay the same time again.
  EXPECT_EQ(engine.saveFile().loadDateTime("OfflineEarning", {}), now());
  seconds(10);
  engine.setFocus(false);
  EXPECT_EQ(engine.saveFile().loadDateTime("OfflineEarning", {}), now());
  EXPECT_FALSE(engine.saveFile().dirty());  // flushed with the focus loss
  seconds(30);  // half a minute in the background
  engine.setFocus(true);
  EXPECT_EQ(manager->passedSecond, 1800);  // coming back pays nothing extra
  seconds(5);
  engine.quit();
  EXPECT_EQ(engine.saveFile().loadDateTime("OfflineEarning", {}), now());
}

TEST_F(OfflineTest, ThirtyMinutesAtRateTwoCountUpToThirtySixHundredAndPayOnce) {
  awayFor(30min);
  load(2.0f);
  wallet->currentMoney = 100.0f;
  seconds(0.6);  // past the delay, counting
  EXPECT_FALSE(display->claimable());
  display->Claim();  // too early: nothing happens
  EXPECT_FLOAT_EQ(wallet->currentMoney, 100.0f);
  EXPECT_TRUE(panelShown());
  EXPECT_LT(display->value(), 3600.0f);

  seconds(0.3);
  EXPECT_FLOAT_EQ(gauge->fillAmount(), 0.25f);
  EXPECT_EQ(value->text, "$3.6K");
  EXPECT_EQ(canClaim, 1);
  ASSERT_TRUE(display->claimable());
  display->Claim();
  EXPECT_FLOAT_EQ(wallet->currentMoney, 3700.0f);
  EXPECT_FALSE(panelShown());
  display->Claim();  // claimed: never twice
  EXPECT_FLOAT_EQ(wallet->currentMoney, 3700.0f);
}

TEST_F(OfflineTest, BeyondTheCapTheGaugeIsFull) {
  awayFor(3h);
  load(1.0f);
  seconds(1);
  EXPECT_FLOAT_EQ(gauge->fillAmount(), 1.0f);
  EXPECT_EQ(value->text, "$7.2K");
}
