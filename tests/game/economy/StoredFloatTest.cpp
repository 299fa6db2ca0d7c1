// Every float the game reads back from the preference store, against every value that is not one
// it can play with: not a number, infinite, or outside its range. Each is a bad value: the game
// plays with the default instead, and never writes the bad value back.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "../content/ShippedCourtFixture.h"
#include "game/economy/DunkControl.h"
#include "game/economy/IngamePassManager.h"
#include "game/economy/MoneyControlManager.h"
#include "game/economy/RewardTrackGifts.h"

using namespace game;

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

struct StoredFloatTest : test::ShippedCourtFixture {
  MoneyControlManager& wallet() { return *MoneyControlManager::Instance(engine.scene()); }
  IngamePassManager& track() { return *IngamePassManager::Instance(engine.scene()); }
  DunkControl& dunk() { return *DunkControl::Instance(engine.scene()); }
  void restart() {
    engine.scene().reload();
    frames(2);
  }
};

TEST_F(StoredFloatTest, EveryStoredFloatOutsideItsRangeReadsAsItsDefault) {
  struct Key {
    std::string key;
    std::vector<float> bad;
    std::function<float(StoredFloatTest&)> inPlay;
    float expected;  // what the game plays with instead
  };
  const float startMoney = wallet().currentMoney;
  const Key keys[] = {
      {MoneyControlManager::MoneyKey, {kNaN, kInf, -kInf},
       [](StoredFloatTest& t) { return t.wallet().currentMoney; }, startMoney},
      {IngamePassManager::FillAmountKey, {kNaN, kInf, -kInf, -0.5f, 1.5f},
       [](StoredFloatTest& t) { return t.track().targetFillAmount(); }, 0.0f},
      {DunkControl::MeterCashKey, {kNaN, kInf, -kInf, -10.0f},
       [](StoredFloatTest& t) { return t.dunk().currentCash; }, 0.0f},
      // A reward due that is no amount pays nothing.
      {DunkControl::RewardDueKey, {kNaN, kInf, -kInf, -10.0f},
       [](StoredFloatTest& t) { return t.wallet().currentMoney; }, startMoney},
  };
  for (const Key& k : keys)
    for (const float bad : k.bad) {
      SCOPED_TRACE(k.key + " = " + std::to_string(bad));
      engine.prefs().deleteAll();
      engine.prefs().setInt(GridObject::kTutorialPlayedKey, 1);
      engine.prefs().setFloat(k.key, bad);
      restart();
      EXPECT_EQ(k.inPlay(*this), k.expected);
      // Nothing of it is paid or kept: no gift of the period, nothing written back.
      EXPECT_EQ(engine.prefs().getInt(RewardTrackGifts::PaidKey, 0), 0);
      track().Save();
      restart();
      for (const Key& other : keys)
        if (engine.prefs().hasKey(other.key)) {
          const float stored = engine.prefs().getFloat(other.key);
          EXPECT_TRUE(std::isfinite(stored)) << other.key << " written back as " << stored;
        }
    }
}

}  // namespace
