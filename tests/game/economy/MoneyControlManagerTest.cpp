// The wallet: refusals, what an accepted change writes and shows, the restored balance, the
// label punch and the money key.
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/persist/PrefStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/economy/MoneyControlManager.h"
#include "game/flow/CanvasManager.h"
#include "support/Frames.h"

using namespace game;

namespace {

// One engine and so one preference store per test, while load() may run several times on it. That
// lets a later load() find the balance an earlier wallet stored. wallet and label point into the
// latest scene, and notified runs on until a test resets it.
struct WalletTest : ::testing::Test, support::FrameSteps<WalletTest> {
  engine::Engine engine{engine::EngineOptions{}};
  MoneyControlManager* wallet = nullptr;
  engine::Text* label = nullptr;
  int notified = 0;

  void load(float startingMoney, bool withCanvas = true) {
    engine.scene().load([this, startingMoney, withCanvas](engine::Scene& s) {
      wallet = &s.createObject("Wallet").addComponent<MoneyControlManager>();
      // Serves as the default for a first run. A balance already in the store replaces it when the
      // wallet starts.
      wallet->currentMoney = startingMoney;
      label = &s.createObject("Money").addComponent<engine::Text>();
      wallet->coinTexts.push_back(*label);
      if (withCanvas) addCanvas(s);
    });
    // Subscribed after the scene has loaded, so the count leaves out anything raised while the
    // wallet was starting.
    wallet->OnMoneyChange.subscribe([this] { ++notified; });
  }
  // Wired while inactive, so the manager wakes with its references set.
  static void addCanvas(engine::Scene& s) {
    engine::Object& canvas = s.createObject("Canvas");
    canvas.setActive(false);
    canvas.addComponent<engine::Canvas>();
    auto& screens = canvas.addComponent<CanvasManager>();
    screens.mainMenuRect = s.createObject("Menu", &canvas.transform());
    canvas.setActive(true);
  }
};

}  // namespace

TEST_F(WalletTest, AcceptsDownToZeroAndRefusesBelowWithoutATrace) {
  struct Case {
    float change;
    bool accepted;
    float balance;
  };
  // Each case starts from 50. Spending exactly 50 leaves 0 and is accepted, while 50.01 would
  // leave -0.01 and is refused.
  for (Case c : {Case{-50.0f, true, 0.0f}, Case{-50.01f, false, 50.0f},
                 Case{-1000.0f, false, 50.0f}, Case{25.5f, true, 75.5f}}) {
    SCOPED_TRACE(c.change);
    engine.scene().load({});  // the old wallet writes its balance as it goes
    // Has to follow the unload above, or the old wallet's last write would leave a "Money" key
    // behind and spoil the hasKey check.
    engine.prefs().deleteAll();
    load(50.0f);
    // A marker that no balance formats to: if it survives, the label was not refreshed.
    label->text = "untouched";
    notified = 0;
    // Asked before the change, since the answer depends on the balance: after the first case has
    // spent its 50, the same question would be refused.
    EXPECT_EQ(wallet->CheckCanBuy(c.change), c.accepted);
    EXPECT_EQ(wallet->ChangeMoney(c.change), c.accepted);
    EXPECT_FLOAT_EQ(wallet->currentMoney, c.balance);
    EXPECT_EQ(notified, c.accepted ? 1 : 0);
    EXPECT_EQ(engine.prefs().hasKey("Money"), c.accepted);
    if (c.accepted)
      EXPECT_FLOAT_EQ(engine.prefs().getFloat("Money"), c.balance);
    else
      EXPECT_EQ(label->text, "untouched");
  }
}

TEST_F(WalletTest, ListenersSeeTheNewBalanceAndTheRefreshedLabel) {
  load(900.0f);
  std::string seen;
  wallet->OnMoneyChange.subscribe(
      [&] { seen = label->text + "@" + std::to_string(int(wallet->currentMoney)); });
  wallet->ChangeMoney(600.0f);
  // The text already reads 1.5K for 900 + 600, so the label is refreshed before the listeners are
  // called.
  EXPECT_EQ(seen, "1.5K@1500");
}

TEST_F(WalletTest, StartRestoresTheStoredBalanceWithTheSceneValueAsDefault) {
  load(25.0f);
  EXPECT_FLOAT_EQ(wallet->currentMoney, 25.0f) << "first run: the scene's balance";
  wallet->ChangeMoney(100.0f);
  engine.scene().reload();
  // The reload replaced the wallet, so the new one is looked up. The scene itself sets 25, so a
  // balance of 125 must have come from the store.
  wallet = engine.scene().findFirst<MoneyControlManager>();
  EXPECT_FLOAT_EQ(wallet->currentMoney, 125.0f);
}

TEST_F(WalletTest, AStoredNegativeBalanceStartsAtZeroSoIncomeIsTaken) {
  engine.prefs().setFloat("Money", -500.0f);
  load(25.0f);
  EXPECT_FLOAT_EQ(wallet->currentMoney, 0.0f);
  // From -500, an income of 10 would still end below zero and be refused. Starting at zero is what
  // lets the player earn again.
  EXPECT_TRUE(wallet->ChangeMoney(10.0f));
}

// The store holds any float, "Infinity" included; the wallet only ever holds a finite balance.
TEST_F(WalletTest, ANonFiniteStoredBalanceIsABadValueAndGivesTheSceneBalance) {
  constexpr float inf = std::numeric_limits<float>::infinity();
  for (float stored : {inf, -inf, std::numeric_limits<float>::quiet_NaN()}) {
    SCOPED_TRACE(stored);
    // Unloads first, so that the old wallet's closing write cannot overwrite the bad value stored
    // next.
    engine.scene().load({});
    engine.prefs().setFloat("Money", stored);
    load(25.0f);
    EXPECT_EQ(wallet->currentMoney, 25.0f);
  }
  // Nor can a change make it non-finite.
  for (float change : {inf, std::numeric_limits<float>::quiet_NaN()}) {
    SCOPED_TRACE(change);
    EXPECT_FALSE(wallet->ChangeMoney(change));
    EXPECT_EQ(wallet->currentMoney, 25.0f);
  }
  const float most = std::numeric_limits<float>::max();
  // Adding 25 to the largest float rounds back to the largest float, so this change is still
  // finite and accepted. The second one doubles it, overflows to infinity and is refused.
  EXPECT_TRUE(wallet->ChangeMoney(most));
  EXPECT_FALSE(wallet->ChangeMoney(most));
  EXPECT_EQ(wallet->currentMoney, most);
}

TEST_F(WalletTest, LabelsWaitForTheScreensThenShowTheBalance) {
  load(1260000.0f, false);
  frames(3);
  EXPECT_EQ(label->text, "");
  WalletTest::addCanvas(engine.scene());
  frames(2);
  // 1,260,000 is 1.26 million, shown rounded to one decimal.
  EXPECT_EQ(label->text, "1.3M");
}

TEST_F(WalletTest, QuickChangesRestartThePunchFromScaleOne) {
  load(0.0f);
  float largest = 0.0f;
  for (int i = 0; i < 30; ++i) {
    // A change on every frame interrupts each punch midway. If a new punch began from the scale
    // reached so far, the label would grow past 1 + kPunch.
    wallet->ChangeMoney(1.0f);
    frames(1);
    largest = std::max(largest, label->transform().localScale().x);
  }
  EXPECT_GT(largest, 1.0f);
  EXPECT_LE(largest, 1.0f + MoneyControlManager::kPunch + 1e-4f);
  frames(30);
  EXPECT_FLOAT_EQ(label->transform().localScale().x, 1.0f);
}

TEST_F(WalletTest, TheMoneyKeyAddsOneStepOnlyOnTheFrameItGoesDown) {
  load(0.0f);
  engine.input().injectKey("L", true);
  frames(5);  // held
  engine.input().injectKey("L", false);
  frames(1);
  // Five held frames give one step of 100. Adding on every held frame would give 500.
  EXPECT_FLOAT_EQ(wallet->currentMoney, 100.0f);
}

TEST_F(WalletTest, DisablingWritesTheBalanceAgain) {
  load(40.0f);
  engine.prefs().deleteKey("Money");
  wallet->setEnabled(false);
  // The default of -1 tells a missing key from a stored balance.
  EXPECT_FLOAT_EQ(engine.prefs().getFloat("Money", -1.0f), 40.0f);
}
