// The dunk meter and show: the strict threshold, thresholds and rewards per dunk with the last
// entry serving beyond the lists, the reward split over the hoop's pieces, the stored count, cash
// earned during a show, and the scene restored afterwards.
#include <gtest/gtest.h>

#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/persist/PrefStore.h"
#include "engine/render/Light.h"
#include "game/court/GameControl.h"
#include "game/economy/DunkControl.h"
#include "game/economy/DunkerControl.h"
#include "game/economy/MoneyControlManager.h"
#include "game/flow/GameManager.h"
#include "support/Frames.h"

using namespace game;
using engine::Object;

namespace {

struct DunkScene : ::testing::Test, support::FrameSteps<DunkScene> {
  std::shared_ptr<const engine::AnimatorController> dunkerClips =
      engine::AnimatorController::load(COURTLINE_ASSETS_DIR "/animation/dunker.json");
  engine::Engine engine{engine::EngineOptions{}};
  DunkControl* dunk = nullptr;
  MoneyControlManager* wallet = nullptr;
  Object* players = nullptr;
  Object* hoopParent = nullptr;
  Object* buttons = nullptr;
  engine::Light* sun = nullptr;
  engine::Light* spot = nullptr;
  std::vector<float> payments;
  // Set this before load(): the shattered-hoop prefab takes its own copy of the number there, so a
  // later change has no effect on the pieces.
  int pieces = 5;

  void load(std::vector<float> needed = {100, 250}, std::vector<float> earn = {50, 80}) {
    engine.scene().load([this, needed, earn](engine::Scene& s) {
      Object& managers = s.createObject("Managers");
      wallet = &managers.addComponent<MoneyControlManager>();
      managers.addComponent<GameManager>();
      auto& control = managers.addComponent<GameControl>();
      players = &s.createObject("Players");
      control.wiring.basketballersParent = *players;
      hoopParent = &s.createObject("HoopParent");
      Object& hoop = s.createObject("Hoop", &hoopParent->transform());
      hoop.transform().setPosition({0, 3, 8});
      control.wiring.hoop = hoop;

      dunk = &managers.addComponent<DunkControl>();
      dunk->court = control.dunkCourt();
      dunk->dunkNeededCash = needed;
      dunk->dunkEarn = earn;
      dunk->cm1 = s.createObject("CourtRig");
      dunk->cm2 = s.createObject("DunkRig");
      dunk->cm2->setActive(false);
      sun = &s.createObject("Sun").addComponent<engine::Light>();
      sun->intensity = DunkControl::kBrightIntensity;
      dunk->directionalLight = *sun;
      Object& spotObject = s.createObject("Spot");
      spot = &spotObject.addComponent<engine::Light>();
      spot->type = engine::Light::Type::Spot;
      spotObject.setActive(false);
      dunk->spotLight = *spot;
      buttons = &s.createObject("Buttons");
      dunk->incButtons = *buttons;
      dunk->hoopParent = *hoopParent;
      Object& spawn = s.createObject("DunkerSpawn");
      spawn.transform().setPosition({0, 0, 0});
      dunk->dunkerSpawnTr = spawn;
      Object& dunkPos = s.createObject("DunkPos");
      dunkPos.transform().setPosition({0, 0, 7});
      dunk->dunkPos = dunkPos;
      Object& collect = s.createObject("MoneyPos");
      collect.transform().setPosition({3, 10, 0});
      dunk->moneyPosForDunk = collect;

      auto clips = dunkerClips;
      dunk->dunkerPrefab = {"Dunker", [clips](Object& root) {
                              root.addComponent<engine::Animator>().setController(clips);
                              auto& dunker = root.addComponent<DunkerControl>();
                              dunker.ball = root.scene().createObject("Ball", &root.transform());
                            }};
      dunk->freeBall = {"FreeBall", [](Object&) {}};
      dunk->moneyPrefab = {"Bill", [](Object&) {}};
      const int count = pieces;
      dunk->fracturedHoopPrefab = {"Shattered", [count](Object& root) {
                                     Object& holder =
                                         root.scene().createObject("Pieces", &root.transform());
                                     for (int i = 0; i < count; ++i)
                                       root.scene()
                                           .createObject("Piece", &holder.transform())
                                           .transform()
                                           .setLocalPosition({float(i) - 2.0f, 0.5f, 0});
                                   }};
    });
    wallet->OnMoneyChange.subscribe([this] { payments.push_back(wallet->currentMoney); });
    frames(1);
  }
  // The amounts paid since `from`, one entry per payment.
  std::vector<float> paidSince(size_t from, float before) const {
    std::vector<float> out;
    for (size_t i = from; i < payments.size(); ++i) {
      out.push_back(payments[i] - before);
      before = payments[i];
    }
    return out;
  }
  // Runs one whole show from a trigger and returns what it paid, bill by bill.
  std::vector<float> runShow() {
    const size_t from = payments.size();
    const float before = wallet->currentMoney;
    seconds(14);
    return paidSince(from, before);
  }
};

// The three rows walk through the lists and one step past them. Bills are the reward divided by
// five pieces: 50 / 5 = 10, then 80 / 5 = 16, and the third show reuses 250 and 80 because both
// lists have two entries.
TEST_F(DunkScene, StrictThresholdsPerDunkWithTheLastServingBeyondTheList) {
  // Cleared before loading because the stored count decides which threshold the scene starts with.
  engine.prefs().deleteAll();
  load();
  struct Show {
    float threshold;
    float bill;
    int count;
  };
  for (Show show : {Show{100, 10, 1}, Show{250, 16, 2}, Show{250, 16, 3}}) {
    SCOPED_TRACE(show.count);
    // The bar is at 0 on each pass, since triggering the previous show emptied it, so this one
    // call lands exactly on the threshold.
    dunk->IncreaseBar(show.threshold);
    EXPECT_FALSE(dunk->isDunkActive) << "exactly at the threshold";
    EXPECT_FLOAT_EQ(dunk->currentCash, show.threshold);
    // 100.5 is the first total above 100. The trigger empties the bar completely: the half over
    // the threshold is not carried into the next show.
    dunk->IncreaseBar(0.5f);
    EXPECT_TRUE(dunk->isDunkActive);
    EXPECT_EQ(dunk->currentCash, 0.0f);
    EXPECT_EQ(dunk->dunkCount, show.count);
    // The count is already stored when the show starts, not when it ends.
    EXPECT_EQ(engine.prefs().getInt(DunkControl::DunkCountKey, 0), show.count);
    EXPECT_EQ(runShow(), std::vector<float>(5, show.bill)) << "the reward over five pieces";
    EXPECT_FALSE(dunk->isDunkActive);
  }
}

// Follows one show along its timeline, checking each change while it is in force and then that
// each is undone at the end.
TEST_F(DunkScene, TheShowHidesDimsAndSwitchesThenRestoresEverything) {
  engine.prefs().deleteAll();
  load();
  const float hoopY = hoopParent->transform().position().y;
  // 101 is just over the first threshold of 100, so the show starts within this call.
  dunk->IncreaseBar(101);
  frames(1);
  EXPECT_FALSE(buttons->activeSelf());
  EXPECT_FALSE(dunk->cm1->activeSelf());
  EXPECT_TRUE(dunk->cm2->activeSelf());
  EXPECT_TRUE(spot->object().activeSelf());
  // With the frame above this is 13 frames in, by which time the light has reached its dimmed
  // value exactly.
  seconds(0.2);
  EXPECT_EQ(sun->intensity, DunkControl::kDimmedIntensity);
  seconds(2);
  EXPECT_FLOAT_EQ(players->transform().position().y, DunkControl::kFiguresDownY);
  // The dunker waits 1 s, runs 1 s and reaches its dunk moment 0.7 s into the dunk.
  seconds(1);
  // 193 frames, about 3.2 s, have passed, and the dunk moment falls at 1 + 1 + 0.7 = 2.7 s, which
  // leaves half a second to spare.
  EXPECT_FALSE(hoopParent->activeSelf()) << "the hoop has shattered";
  EXPECT_EQ(engine.scene().findAll<DunkerControl>().size(), 1u);

  // Brings the total to about 14.2 s, past the end of the show including the collecting of the
  // bills.
  seconds(11);
  EXPECT_FALSE(dunk->isDunkActive);
  EXPECT_TRUE(buttons->activeSelf());
  EXPECT_TRUE(dunk->cm1->activeSelf());
  EXPECT_FALSE(dunk->cm2->activeSelf());
  EXPECT_FALSE(spot->object().activeSelf());
  EXPECT_EQ(sun->intensity, DunkControl::kBrightIntensity);
  EXPECT_TRUE(hoopParent->activeSelf());
  EXPECT_FLOAT_EQ(hoopParent->transform().position().y, hoopY);
  EXPECT_FLOAT_EQ(players->transform().position().y, 0.0f);
  EXPECT_TRUE(engine.scene().findAll<DunkerControl>().empty()) << "the dunker sank away";
  EXPECT_EQ(engine.scene().findObject("Piece"), nullptr) << "pieces became bills";
  EXPECT_EQ(engine.scene().findObject("Bill"), nullptr) << "bills were collected";
}

TEST_F(DunkScene, CashOfAShowStaysAndStartsTheNextOneAtTheFirstBasketAfterIt) {
  engine.prefs().deleteAll();
  load();
  dunk->IncreaseBar(101);
  seconds(3);
  // 300 is above the second threshold of 250, yet the running show blocks a new one and the cash
  // just adds up.
  dunk->IncreaseBar(300);
  EXPECT_EQ(dunk->dunkCount, 1) << "no second show while one runs";
  EXPECT_FLOAT_EQ(dunk->currentCash, 300);
  seconds(12);
  // The show has ended with 300 still in the bar. Its end does not test the threshold; that
  // happens in IncreaseBar, so the next call starts show two with 301.
  ASSERT_FALSE(dunk->isDunkActive);
  EXPECT_FLOAT_EQ(dunk->currentCash, 300);
  dunk->IncreaseBar(1);
  EXPECT_TRUE(dunk->isDunkActive);
  EXPECT_EQ(dunk->dunkCount, 2);
}

TEST_F(DunkScene, TheCountAndTheMetersCashSurviveARestart) {
  engine.prefs().deleteAll();
  load();
  dunk->IncreaseBar(101);
  seconds(14);
  dunk->IncreaseBar(40);
  engine.scene().reload();
  frames(1);
  dunk = engine.scene().findFirst<DunkControl>();
  EXPECT_EQ(dunk->dunkCount, 1);
  EXPECT_EQ(dunk->currentCash, 40.0f);
  EXPECT_EQ(dunk->neededCash(), 250.0f);

  // Far beyond the lists, and a hand-edited count below zero.
  for (auto [stored, needed] : {std::pair{7, 250.0f}, std::pair{-3, 100.0f}}) {
    engine.prefs().setInt(DunkControl::DunkCountKey, stored);
    engine.scene().reload();
    frames(2);
    dunk = engine.scene().findFirst<DunkControl>();
    EXPECT_EQ(dunk->neededCash(), needed);
  }
}

TEST_F(DunkScene, AHoopWithoutPiecesPaysItsRewardAtOnceAndStillRestores) {
  engine.prefs().deleteAll();
  pieces = 0;
  load();
  const float before = wallet->currentMoney;
  dunk->IncreaseBar(101);
  seconds(14);
  EXPECT_EQ(wallet->currentMoney, before + 50);
  EXPECT_FALSE(engine.prefs().hasKey(DunkControl::RewardDueKey));
  EXPECT_FALSE(dunk->isDunkActive);
  EXPECT_TRUE(buttons->activeSelf());
}

// What hides the buttons besides the show (the tutorial, say) wins: the show gives back only what
// it took, and no button shows at any frame of a show, even when a show starts right as the
// last one hands the court back.
TEST_F(DunkScene, AShowGivesBackOnlyWhatItTookAndShowsNoButtonWhileItRuns) {
  struct Case {
    const char* name;
    bool wantedBefore;     // what the rest of the game wants when the show starts
    double changeAt;       // seconds into the show it changes its mind (< 0: never)
    bool wantedLater;
    double secondShowAfter;  // a basket that fills the meter again this long after the camera
                             // is back (< 0: none)
  };
  for (Case c : {Case{"shown", true, -1, true, -1}, Case{"hidden throughout", false, -1, false, -1},
                 Case{"hidden, then allowed mid-show", false, 3, true, -1},
                 Case{"shown, then hidden mid-show", true, 5, false, -1},
                 Case{"a second show as the first hands back", true, -1, true, 0.0},
                 Case{"a second show while the light comes back", true, -1, true, 1.0}}) {
    SCOPED_TRACE(c.name);
    engine.prefs().deleteAll();
    load();
    dunk->SetBuyingShown(c.wantedBefore);
    EXPECT_EQ(buttons->activeSelf(), c.wantedBefore);
    dunk->IncreaseBar(101);
    bool wanted = c.wantedBefore;
    bool secondSent = false;
    double handedBack = -1;  // when the first show's flag went down
    int shownDuringAShow = 0;
    for (int frame = 1; frame <= 30 * 60; ++frame) {
      const double at = frame / 60.0;
      if (handedBack < 0 && !dunk->isDunkActive) handedBack = at;
      if (c.changeAt >= 0 && !wanted == c.wantedLater && at >= c.changeAt) {
        wanted = c.wantedLater;
        dunk->SetBuyingShown(wanted);
      }
      if (c.secondShowAfter >= 0 && !secondSent && handedBack >= 0 &&
          at >= handedBack + c.secondShowAfter) {
        secondSent = true;
        dunk->IncreaseBar(1000);
      }
      frames(1);
      if ((dunk->isDunkActive || dunk->showRunning()) && buttons->activeSelf()) ++shownDuringAShow;
    }
    EXPECT_EQ(shownDuringAShow, 0);
    EXPECT_FALSE(dunk->showRunning());
    EXPECT_EQ(buttons->activeSelf(), wanted);
    if (c.secondShowAfter >= 0) {
      // The meter kept the cash: the first basket after the show starts the next one.
      EXPECT_EQ(dunk->dunkCount, 1);
      dunk->IncreaseBar(1);
      EXPECT_TRUE(dunk->showRunning());
      EXPECT_FALSE(buttons->activeSelf());
    }
  }
}

// A show counted is a show paid, once: a restart at any moment of it (before the bills, between
// two of them, after the last) ends with the whole reward in the wallet, never more.
TEST_F(DunkScene, AShowLeftAtAnyMomentIsPaidOnceAtTheNextStart) {
  for (const double leaveAt : {0.5, 4.0, 4.9, 5.2, 14.0}) {
    SCOPED_TRACE(leaveAt);
    engine.prefs().deleteAll();
    load();
    const float before = wallet->currentMoney;
    dunk->IncreaseBar(101);
    seconds(leaveAt);
    engine.scene().reload();
    frames(2);
    wallet = engine.scene().findFirst<MoneyControlManager>();
    EXPECT_FLOAT_EQ(wallet->currentMoney, before + 50);
    EXPECT_FALSE(engine.prefs().hasKey(DunkControl::RewardDueKey));
    engine.scene().reload();
    frames(2);
    EXPECT_FLOAT_EQ(engine.scene().findFirst<MoneyControlManager>()->currentMoney, before + 50);
  }
}

}  // namespace
