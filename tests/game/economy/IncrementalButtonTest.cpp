// Upgrade buttons: texts, looks, the purchase and its event order, and the edge cases of the
// maximum and of the isActive switch.
#include <limits>

#include "UpgradeFixture.h"

using namespace game;
using engine::HapticPattern;
using game::test::UpgradeScene;

// The curve starts at 99.9, and the same rounded-down 99 is used for the label, the can-buy check
// and the charge, so a balance of 99 ends at exactly 0.
TEST_F(UpgradeScene, AFreshTrackOffersLevelOneAtTheRoundedDownFirstPrice) {
  track->priceIncreaseCurve = engine::AnimationCurve::linear(0, 99.9f, 10, 199.9f);
  load(99.0f);
  EXPECT_EQ(track->CurrentLevel(), 0);
  EXPECT_EQ(level->text, "Level 1");
  EXPECT_EQ(price->text, "$99");
  EXPECT_EQ(journal, (std::vector<std::string>{"OnCanBuy"})) << "a balance of 99 can buy it";
  button->Buy();
  EXPECT_FLOAT_EQ(wallet->currentMoney, 0.0f) << "charges the whole-number price";
  EXPECT_EQ(track->CurrentLevel(), 1);
  EXPECT_EQ(engine.prefs().getInt(track->key()), 1);
  EXPECT_EQ(level->text, "Level 2");
  EXPECT_EQ(haptic(HapticPattern::Success), 1);
}

TEST_F(UpgradeScene, ThePurchaseThatReachesTheMaximumRaisesItsEventsInOrder) {
  // One level below the maximum of 10, so a single purchase reaches it.
  engine.prefs().setInt(track->key(), 9);
  load(1000.0f);
  track->subscribeLevelMax([this] { journal.push_back("OnLevelMax"); });
  wallet->OnMoneyChange.subscribe([this] { journal.push_back("OnMoneyChange"); });
  // Drops what loading recorded, leaving the events of the purchase alone.
  journal.clear();
  // Read before buying, because the purchase raises the level that this price depends on.
  const float priceAtNine = track->CurrentPriceInt();
  button->Buy();
  // The button's own refresh on the money change comes first: it subscribed first.
  EXPECT_EQ(journal, (std::vector<std::string>{"OnCanBuy", "OnMoneyChange", "OnMax", "OnLevelMax",
                                               "OnLevelIncrease", "OnBought"}));
  EXPECT_EQ(level->text, "Max");
  EXPECT_EQ(price->text, "$" + std::to_string(int(priceAtNine))) << "the price keeps its text";

  journal.clear();
  const float before = wallet->currentMoney;
  // A tap at the maximum gives a light haptic and nothing else: no event, no charge, no level.
  button->Buy();
  EXPECT_TRUE(journal.empty());
  EXPECT_FLOAT_EQ(wallet->currentMoney, before) << "nothing charged at the maximum";
  EXPECT_EQ(haptic(HapticPattern::LightImpact), 1);
  EXPECT_EQ(track->CurrentLevel(), 10);
}

// The first refresh runs on the charge, while the level is still 9: 0 left is less than 190. The
// closing one runs at level 10, where 0 is less than 200. In the test above 810 were left, and the
// closing refresh raised nothing.
TEST_F(UpgradeScene, TheClosingRefreshAtTheMaximumSaysNotEnoughWhenMoneyIsShort) {
  engine.prefs().setInt(track->key(), 9);
  load(190.0f);  // exactly the price at level 9; the level-10 price is 200
  journal.clear();
  button->Buy();
  EXPECT_EQ(journal, (std::vector<std::string>{"OnNotEnoughMoney", "OnMax", "OnLevelIncrease",
                                               "OnBought", "OnNotEnoughMoney"}));
}

TEST_F(UpgradeScene, AStoredLevelAboveTheMaximumIsNoMaximumAndBuyingGoesOn) {
  // Being at the maximum is a match with 10, not "10 or more", so 12 does not count and purchases
  // continue at the curve's last price, 200.
  engine.prefs().setInt(track->key(), 12);
  load(10000.0f);
  EXPECT_FALSE(track->IsMax());
  EXPECT_EQ(level->text, "Level 13");
  button->Buy();
  EXPECT_EQ(track->CurrentLevel(), 13);
  EXPECT_FLOAT_EQ(wallet->currentMoney, 10000.0f - 200.0f) << "the curve holds its last price";
}

// Stored levels are used as they are, but a purchase that cannot raise the level costs nothing.
TEST_F(UpgradeScene, AStoredLevelAtTheTopOfTheIntRangeIsNotChargedForAndANegativeOneBuysOn) {
  constexpr int top = std::numeric_limits<int>::max();
  engine.prefs().setInt(track->key(), top);
  load(10000.0f);
  // The label shows the level plus one, here 2147483647 + 1, a number that does not fit in an int
  // and must not wrap to a negative one.
  EXPECT_EQ(level->text, "Level 2147483648");
  button->Buy();
  EXPECT_EQ(track->CurrentLevel(), top);
  EXPECT_EQ(wallet->currentMoney, 10000.0f);
  EXPECT_EQ(haptic(engine::HapticPattern::LightImpact), 1);
  EXPECT_EQ(haptic(engine::HapticPattern::Success), 0);

  // A second load in the same test starts over with a full balance. Level -3 is labelled -3 + 1 =
  // -2, and one purchase raises it to -2.
  engine.prefs().setInt(track->key(), -3);
  load(10000.0f);
  EXPECT_EQ(level->text, "Level -2");
  button->Buy();
  EXPECT_EQ(track->CurrentLevel(), -2);
  EXPECT_EQ(wallet->currentMoney, 10000.0f - 100.0f) << "the curve holds its first price";
}

TEST_F(UpgradeScene, AButtonEnabledAfterTheTrackLoadedAtTheMaximumShowsMaxAtOnce) {
  engine.prefs().setInt(track->key(), 10);
  // The button stays inactive while the track loads, so it misses the moment the maximum is
  // announced and has to find out when it is enabled, raising OnMax once and not twice.
  load(0.0f, false);
  EXPECT_TRUE(track->IsMax());
  button->object().setActive(true);
  EXPECT_EQ(level->text, "Max");
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "OnMax"), 1);
}

TEST_F(UpgradeScene, WhileInactiveMoneyChangesDoNotRefreshButATapStillBuys) {
  load(50.0f);
  EXPECT_EQ(journal, (std::vector<std::string>{"OnNotEnoughMoney"}));
  // isActive stops the refresh, not the purchase: 50 + 100 - 100 leaves 50 and the level rises,
  // but no OnCanBuy or OnNotEnoughMoney appears.
  button->isActive = false;
  journal.clear();
  wallet->ChangeMoney(100.0f);
  EXPECT_TRUE(journal.empty());
  button->Buy();
  EXPECT_EQ(track->CurrentLevel(), 1);
  EXPECT_FLOAT_EQ(wallet->currentMoney, 50.0f);
  EXPECT_EQ(journal, (std::vector<std::string>{"OnLevelIncrease", "OnBought"}));
  EXPECT_EQ(level->text, "Level 1") << "texts stay as they were";
}

TEST_F(UpgradeScene, ADisabledButtonNoLongerHearsTheWalletOrTheTrack) {
  load(50.0f);
  button->setEnabled(false);
  journal.clear();
  wallet->ChangeMoney(500.0f);
  track->SetMax();
  // SetMax still raises the track's own event. The button's OnMax and its money events are absent,
  // which shows it has let go of both sources.
  EXPECT_EQ(journal, (std::vector<std::string>{"OnLevelIncrease"}));
}
