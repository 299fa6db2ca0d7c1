// The court controller: the tap speed-up, the shot possibility and income, the free-slot search
// with its two radii, buying onto start slots first, and the press that picks a figure up.
#include <gtest/gtest.h>

#include "engine/sdk/PublisherSdk.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/court/CourtFixture.h"
#include "game/economy/IncrementalButton.h"
#include "game/economy/MoneyControlManager.h"

namespace game::test {
namespace {

using engine::vec3;

struct GameControlTest : CourtFixture {};

TEST_F(GameControlTest, TapSpeedUpSettlesAtOneAndCapsAtOneAndAHalf) {
  load();
  control->tapBool = true;
  frame(30);
  EXPECT_FLOAT_EQ(engine.time().timeScale(), 1.0f);
  EXPECT_FLOAT_EQ(engine.time().fixedDeltaTime(), 0.02f);

  for (int tap = 0; tap < 3; ++tap) {
    if (tap) {
      release();
      frame();
    }
    press({0, 0, 0});
    frame();
  }
  EXPECT_FLOAT_EQ(engine.time().timeScale(), 1.5f);
  EXPECT_NEAR(engine.time().fixedDeltaTime(), 0.03f, 1e-6);

  // Then it falls by 0.5 per second of scaled time, back to 1.
  release();
  float scale = engine.time().timeScale();
  for (int i = 0; i < 10; ++i) {
    const float scaledDelta = 1.0f / 60.0f * scale;
    frame();
    EXPECT_NEAR(engine.time().timeScale(), scale - 0.5f * scaledDelta, 1e-3) << i;
    scale = engine.time().timeScale();
  }
  frame(60);
  EXPECT_FLOAT_EQ(engine.time().timeScale(), 1.0f);
  EXPECT_FLOAT_EQ(engine.time().fixedDeltaTime(), 0.02f);

  // Switched off, the controller leaves the time scale to others.
  control->SetTap();
  engine.time().setTimeScale(3.0f);
  frame();
  EXPECT_FLOAT_EQ(engine.time().timeScale(), 3.0f);
}

TEST_F(GameControlTest, PossibilityAndIncomeOfASlotAndLevel) {
  GridObject* area2 = nullptr;
  load([&](Scene& s) { area2 = &slot(s, {0, 0, 0}, Area::area2); });
  // 40 for area2, plus level 3 times the second entry (area2 is listed second): 40 + 3 x 5.
  EXPECT_FLOAT_EQ(control->Possibility(*area2, 3), 55.0f);
  // The levels entry follows the area's place in `areas`, not the enumeration.
  values.areas = {Area::area3, Area::startArea, Area::area4, Area::area2, Area::area5, Area::area6};
  values.shootPossibilitiesForPlayerLevel = {0, 0, 0, 7, 0, 0};
  EXPECT_FLOAT_EQ(control->Possibility(*area2, 3), 61.0f);

  area2->incomeMultiplier = 1.5f;
  // area factor 2 x income track 1 x slot 1.5 x base 10 x level-2 factor 3.
  EXPECT_FLOAT_EQ(control->Income(*area2, 2), 90.0f);
  EXPECT_THROW(control->Income(*area2, 9), std::out_of_range);
}

// A wallet, the buy button on its own price track with its texts, wired to BuyPlayer.
struct BuyTest : CourtFixture {
  MoneyControlManager* wallet = nullptr;
  IncrementalButton* button = nullptr;

  void addBuyButton(Scene& s, float money) {
    buyTrack->bind(engine.prefs());
    Object& managers = s.createObject("Wallet");
    wallet = &managers.addComponent<MoneyControlManager>();
    wallet->currentMoney = money;
    Object& root = s.createObject("BuyButton");
    auto& level = s.createObject("Level", &root.transform()).addComponent<engine::Text>();
    auto& price = s.createObject("Price", &root.transform()).addComponent<engine::Text>();
    button = &root.addComponent<IncrementalButton>();
    button->incrementalData = buyTrack.get();
    button->_references = {root.addComponent<engine::Button>(), level, price};
    button->ButtonEvents.OnBought.subscribe([this] { control->BuyPlayer(); });
    control->wiring.buyButton = *button;
  }
};

TEST_F(BuyTest, StartSlotsFillFirstInRegistrationOrderThenTheOthers) {
  std::vector<GridObject*> slots;
  load([&](Scene& s) {
    addBuyButton(s, 1000);
    slots.push_back(&slot(s, {-10, 0, 10}, Area::area2, "Area2"));  // registers first
    slots.push_back(&slot(s, {0, 0, 0}, Area::startArea, "StartA"));
    slots.push_back(&slot(s, {10, 0, 0}, Area::startArea, "StartB"));
  });
  frame();
  ASSERT_EQ(control->grids.size(), 3u);
  ASSERT_EQ(control->startGrids.size(), 2u);
  EXPECT_TRUE(button->isActive);

  for (int i : {1, 2, 0}) {
    button->Buy();
    Basketballer* bought = slots[size_t(i)]->currentBasketballer.get();
    ASSERT_NE(bought, nullptr) << slots[size_t(i)]->object().name();
    EXPECT_EQ(bought->confirmedGridObject.get(), slots[size_t(i)]);
    EXPECT_EQ(bought->isFirstPlayer, i != 0);
    EXPECT_TRUE(bought->aura->activeSelf());
    // Dropped from 2 units above the slot, under the figures' parent.
    const vec3 root = bought->transform().parent()->position();
    EXPECT_EQ(root, slots[size_t(i)]->transform().position() + vec3(0, 2, 0));
    EXPECT_EQ(bought->transform().parent()->parent(), &figures->transform());
    frame();
  }
  EXPECT_FALSE(button->isActive);
}

TEST_F(BuyTest, ACollidingFigureBetweenTwoAndThreeUnitsChargesTheBuyAndDestroysTheFigure) {
  GridObject* only = nullptr;
  load([&](Scene& s) {
    addBuyButton(s, 100);
    only = &slot(s, {0, 0, 0}, Area::startArea);
    // Something on the figures' layer 2.5 units away: outside radius 2, inside radius 3.
    Object& blocker = s.createObject("Blocker");
    blocker.setLayer(engine::layers::Basketballer);
    blocker.transform().setPosition({2.5f, 0, 0});
    blocker.addComponent<engine::Collider>(
        engine::ColliderDef{.shape = engine::ColliderShape::Sphere, .radius = 0.1f});
  });
  frame();
  EXPECT_TRUE(button->isActive);
  const float before = wallet->currentMoney;

  button->Buy();
  EXPECT_LT(wallet->currentMoney, before);
  EXPECT_FALSE(only->currentBasketballer);
  frame(2);  // the destroyed figure's collider goes at the end of the first
  EXPECT_TRUE(players().empty());
  EXPECT_TRUE(button->isActive);
}

TEST_F(BuyTest, BoughtFigureRaisesTheTutorialHookOncePlaced) {
  GridObject* start = nullptr;
  load([&](Scene& s) {
    addBuyButton(s, 100);
    start = &slot(s, {0, 0, 0}, Area::startArea);
  });
  frame();
  Basketballer* heard = nullptr;
  control->OnPlayerBought.subscribe([&](Basketballer& b) {
    heard = &b;
    EXPECT_EQ(b.confirmedGridObject.get(), start);
    EXPECT_EQ(b.transform().parent()->parent(), &figures->transform());
  });
  button->Buy();
  EXPECT_EQ(heard, start->currentBasketballer.get());
}

TEST_F(GameControlTest, APressOnAFigureHoldsItUntilReleaseAndItsMachineFollows) {
  Basketballer* player = nullptr;
  load([&](Scene& s) { player = &place(s, slot(s, {0, 0, 2}, Area::startArea)); });
  frame(2);
  EXPECT_EQ(stateOf(*player), "Idle");

  press(player->transform().position());
  frame();
  EXPECT_EQ(control->holdedPlayer.get(), player->conditions.get());
  EXPECT_TRUE(player->conditions->isTouchingByPlayer);
  frame();
  EXPECT_EQ(stateOf(*player), "HoldByPlayer");

  release();
  frame();
  EXPECT_FALSE(player->conditions->isTouchingByPlayer);
  EXPECT_EQ(control->holdedPlayer.get(), player->conditions.get());  // stays set
  frame();
  EXPECT_EQ(stateOf(*player), "Idle");

  // A press on the empty floor picks nothing.
  press({4, 0, -3});
  frame();
  EXPECT_FALSE(player->conditions->isTouchingByPlayer);
}

TEST_F(GameControlTest, SpeedUpgradeSetsEveryFigureAndLaterOnesStartWithIt) {
  Basketballer* first = nullptr;
  load([&](Scene& s) { first = &place(s, slot(s, {0, 0, 0}, Area::startArea)); });
  frame();
  EXPECT_FLOAT_EQ(first->getComponent<engine::Animator>()->speed, 1.0f);
  speed->IncreaseLevel();
  control->SetAnimationSpeed();
  EXPECT_FLOAT_EQ(first->getComponent<engine::Animator>()->speed, 1.1f);

  Object& later = engine.scene().instantiate(control->wiring.basketballerPrefab);
  frame();
  EXPECT_FLOAT_EQ(later.getComponentInChildren<engine::Animator>()->speed, 1.1f);
}

TEST_F(GameControlTest, WaitsForThePublisherSdkOnlyWhileEnabledAndNotYetInitialised) {
  engine::PublisherSdk* sdk = nullptr;
  load([&](Scene& s) {
    sdk = &s.createObject("Sdk").addComponent<engine::PublisherSdk>();
    sdk->initDelay = 100;
  });
  EXPECT_EQ(sdk->onInitialized.size(), 1u);
  control->setEnabled(false);
  EXPECT_EQ(sdk->onInitialized.size(), 0u);
  control->setEnabled(true);
  sdk->initialize();  // nothing listens any more, and nothing breaks
  frame();
}

}  // namespace
}  // namespace game::test
