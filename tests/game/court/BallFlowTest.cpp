// The ball flow along a line: generation, catches that pay, passes, shots that follow the shot
// pattern, basket money in bills, misses beside the hoop, freed balls, and safety when figures
// and balls vanish mid-flight.
#include <algorithm>
#include <set>

#include "engine/tween/Tweens.h"
#include "tests/game/court/LineFixture.h"

using namespace game;
using namespace game::test;

namespace {

float passIncome(LineScene& t, int level) {
  return t.income().CurrentValue() * t.values().defaultPassIncome *
         t.values().passIncomeMultiplierForPlayerLevel.at(size_t(level));
}

TEST_F(LineScene, ALinePlaysOnItsOwnWithOneBallAtATime) {
  engine.prefs().deleteAll();
  loadLine({0, 0, 1});
  const float start = wallet->currentMoney;
  size_t mostBalls = 0;
  std::set<float> amounts;
  float last = start;
  for (int i = 0; i < 60 * 60; ++i) {
    frames(1);
    std::set<engine::Object*> carried;
    for (Basketballer* p : players)
      if (p->conditions->haveABall)
        if (engine::Object* b = p->ownedBall.get()) carried.insert(b);
    mostBalls = std::max(mostBalls, carried.size());
    // Every turn is about the vertical only.
    for (Basketballer* p : players) ASSERT_NEAR(p->transform().forward().y, 0.0f, 1e-4f);
  }
  for (float balance : payments) {
    amounts.insert(balance - last);
    last = balance;
  }
  EXPECT_EQ(mostBalls, 1u) << "a line carries at most one ball";
  EXPECT_GT(wallet->currentMoney, start + 10.0f);
  // Catches pay the catcher's pass income; baskets pay per bill.
  EXPECT_TRUE(amounts.contains(passIncome(*this, 0)));
  EXPECT_TRUE(amounts.contains(passIncome(*this, 1)));
  EXPECT_GT(basketSounds(), 0);
}

TEST_F(LineScene, TenShotsScoreExactlyThePatternsBasketsAndMissesLandBesideTheHoop) {
  struct Case {
    Area area;
    int level;
    engine::ParticleBurst* LineScene::*effect;
  };
  for (Case c : {Case{Area::startArea, 0, &LineScene::hard}, Case{Area::area6, 2, &LineScene::basic},
                 Case{Area::area4, 1, &LineScene::mid}}) {
    SCOPED_TRACE(int(c.area));
    engine.prefs().deleteAll();
    load({{c.area, c.level, {0, 0, 4}}});
    Basketballer& shooter = *players[0];
    // Whole tens of the possibility, 0 to 10.
    const int baskets =
        std::clamp(int(control->Possibility(*grids[0], c.level) / 10.0f), 0, 10);
    // Shots by hand only: no catches, turns or new balls in between.
    shooter.getComponent<StateMachine>()->setEnabled(false);
    generator->object().setActive(false);
    const engine::vec3 hoop = control->wiring.hoop->transform().position();
    int shots = 0, misses = 0, effects = 0;
    const int sounds = basketSounds();
    while (shots < 10) {
      // A ball in the hand, as a catch leaves it, then the release.
      generator->SendBall(shooter);
      engine::Object& ball = *shooter.ownedBall;
      ball.transform().setParent(&shooter.rightHandTarget->transform(), false);
      shooter.ShootMoment();
      ++shots;
      const bool aimedOff = !ball.getComponent<Ball>()->shootedBasketballer;
      ASSERT_TRUE(runUntil([&] { return !shooter.conditions->haveABall; }, 3));
      if (aimedOff) {
        ++misses;
        const engine::vec3 at = ball.transform().position();
        EXPECT_FLOAT_EQ(at.y, 0.5f);
        EXPECT_FLOAT_EQ(at.z, hoop.z + 2.0f);
        EXPECT_TRUE(at.x == hoop.x + 1.0f || at.x == hoop.x - 2.0f) << at.x;
      }
      basic->stop(), mid->stop(), hard->stop();
      seconds(1);
      if ((this->*c.effect)->isPlaying()) ++effects;
      shooter.conditions->haveABall = false;
    }
    seconds(4);
    EXPECT_EQ(10 - misses, baskets);
    EXPECT_EQ(basketSounds() - sounds, baskets);
    EXPECT_EQ(effects, baskets) << "the area's effect";
    EXPECT_EQ(shooter.shootPatterns.at(size_t(c.level)).at(c.area).size(), 0u);
  }
}

TEST_F(LineScene, ABasketPaysItsBillsBetweenThreeAndThreeAndAHalfSeconds) {
  engine.prefs().deleteAll();
  load({{Area::area2, 0, {0, 0, 4}}});
  dunk->dunkNeededCash = {1000};
  Ball& ball = looseBall();
  ball.shootedBasketballer = players[0];
  ball.earnAmount = 100;
  const size_t before = payments.size();
  const float money = wallet->currentMoney;
  const float started = now();
  ball.startRoutine(ball.AfterBasket());
  EXPECT_FLOAT_EQ(dunk->currentCash, 100) << "the meter gets the whole basket at once";
  std::vector<float> times;
  while (now() - started < 4.0f) {
    const size_t count = payments.size();
    frames(1);
    if (payments.size() > count) times.push_back(now() - started);
  }
  ASSERT_EQ(payments.size() - before, 4u);
  EXPECT_FLOAT_EQ(wallet->currentMoney - money, 100);
  for (size_t i = before; i < payments.size(); ++i)
    EXPECT_FLOAT_EQ(payments[i] - (i == before ? money : payments[i - 1]), 25);
  for (float t : times) {
    EXPECT_GE(t, 2.99f);
    EXPECT_LE(t, 3.51f);
  }
  EXPECT_TRUE(balls().empty()) << "destroyed 3.5 s after AfterBasket";
}

TEST_F(LineScene, BillsStillPayWhenTheBallIsGone) {
  engine.prefs().deleteAll();
  load({{Area::area2, 0, {0, 0, 4}}});
  Ball& ball = looseBall();
  ball.earnAmount = 40;
  const float money = wallet->currentMoney;
  ball.startRoutine(ball.AfterBasket());
  seconds(2.6);  // the bills are on their way
  engine.scene().destroy(ball.object());
  seconds(2);
  EXPECT_FLOAT_EQ(wallet->currentMoney - money, 40);
}

TEST_F(LineScene, SetFreeTwiceFreesOnce) {
  engine.prefs().deleteAll();
  load({{Area::startArea, 0, {0, 0, 0}}});
  generator->SendBall(*players[0]);
  frames(1);
  Ball& ball = *balls().at(0);
  engine::Ref<engine::Object> freed = ball.object();
  control->startRoutine(ball.SetFree());
  EXPECT_TRUE(ball.isBallDestroyed);
  EXPECT_FALSE(ball.getComponent<engine::Rigidbody>()->isKinematic());
  // Caught again by a hand: a second SetFree must not take it away.
  ball.transform().setParent(&players[0]->rightHandTarget->transform(), true);
  control->startRoutine(ball.SetFree());
  EXPECT_EQ(ball.transform().parent(), &players[0]->rightHandTarget->transform());
  seconds(2.5);
  EXPECT_FALSE(freed) << "gone once, on the first SetFree's clock";
}

TEST_F(LineScene, TheMissTextFiresAtTheReleaseOrAtTheLandingByMissBool) {
  for (bool atRelease : {true, false}) {
    SCOPED_TRACE(atRelease);
    engine.prefs().deleteAll();
    load({{Area::startArea, 0, {0, 0, 4}}});
    control->missBool = atRelease;
    Basketballer& shooter = *players[0];
    shooter.shootPatterns.at(0)[Area::startArea] = {true};
    generator->SendBall(shooter);
    auto* text = shooter.missText->getComponent<engine::Animator>();
    shooter.ShootMoment();
    auto fired = [text] { return text->isTriggerSet("miss") || text->stateName() == "Miss"; };
    EXPECT_EQ(fired(), atRelease);
    if (atRelease) continue;
    seconds(1.4);
    EXPECT_FALSE(fired()) << "still in the air";
    seconds(0.2);
    EXPECT_TRUE(fired()) << "landed";
  }
}

TEST_F(LineScene, AFigureWithoutAnAfterFigureFreesItsBallAtThePassMoment) {
  engine.prefs().deleteAll();
  load({{Area::startArea, 0, {0, 0, 0}}});
  Basketballer& figure = *players[0];
  generator->SendBall(figure);
  engine::Ref<engine::Object> ball = figure.ownedBall;
  figure.PassMoment();
  EXPECT_FALSE(figure.conditions->haveABall);
  EXPECT_TRUE(ball->getComponent<Ball>()->isBallDestroyed);
  seconds(2.5);
  EXPECT_FALSE(ball);
}

TEST_F(LineScene, NoBallForAFirstFigureOutsideIdleOrBeforeItsIdleWait) {
  engine.prefs().deleteAll();
  load({{Area::startArea, 0, {0, 0, 0}}});
  Basketballer& first = *players[0];
  // Resting, but the start slot's 2 s wait is not over.
  seconds(1.5);
  EXPECT_EQ(stateOf(0), "Idle");
  EXPECT_TRUE(balls().empty());
  // Pressed: no longer in "Idle", however long it waits.
  first.conditions->isTouchingByPlayer = true;
  seconds(3);
  EXPECT_NE(stateOf(0), "Idle");
  EXPECT_TRUE(balls().empty());
  first.conditions->isTouchingByPlayer = false;
  frames(2);
  ASSERT_EQ(stateOf(0), "Idle");
  EXPECT_TRUE(runUntil([&] { return !balls().empty(); }, 2.5));
  EXPECT_TRUE(first.conditions->haveABall);
}

TEST_F(LineScene, EveryCatchPaysOnceEvenForAReceiverPickedUpMidCatch) {
  engine.prefs().deleteAll();
  loadLine({0, 2});
  Basketballer& receiver = *players[1];
  // The passer's turn has handed the ball over and its release sent it flying.
  ASSERT_TRUE(runUntil([&] { return stateOf(1) == "GetPass"; }, 10));
  ASSERT_TRUE(receiver.ownedBall);
  const float money = wallet->currentMoney;
  receiver.conditions->isTouchingByPlayer = true;  // picked up
  frames(1);
  EXPECT_EQ(stateOf(1), "HoldByPlayer");
  EXPECT_FLOAT_EQ(wallet->currentMoney - money, passIncome(*this, 2));
}

TEST_F(LineScene, TheAfterPlayerGoneWhenThePassTurnCompletesFreesTheBall) {
  engine.prefs().deleteAll();
  loadLine({0, 0});
  Basketballer& passer = *players[0];
  ASSERT_TRUE(runUntil([&] { return stateOf(0) == "Pass"; }, 10));
  engine::Ref<engine::Object> ball = passer.ownedBall;
  // Gone from the links while the turn runs (moved away, say), not destroyed.
  passer.afterPlayer = nullptr;
  players[1]->beforePlayer = nullptr;
  // The live check drops haveABall in the very next frame; the turn then frees the ball.
  frames(1);
  EXPECT_FALSE(passer.conditions->haveABall);
  seconds(0.5);
  EXPECT_FALSE(passer.getComponent<engine::Animator>()->isTriggerSet("pass"));
  ASSERT_TRUE(ball);
  EXPECT_TRUE(ball->getComponent<Ball>()->isBallDestroyed);
  EXPECT_FALSE(passer.ownedBall);
}

TEST_F(LineScene, ABallInFlightLandsWithItsReceiverWhateverTheLinkDoesMeanwhile) {
  // The passer's link drops while the ball flies (a link finder that loses the receiver for a
  // few frames), or moves to another figure, and comes back after the landing: the receiver told to catch still catches, and the
  // line goes on.
  for (const bool toAnother : {false, true}) {
    SCOPED_TRACE(toAnother ? "link moved to another figure" : "link dropped for a moment");
    engine.prefs().deleteAll();
    load({{Area::startArea, 0, {0, 0, 0}},
          {Area::area2, 0, {0, 0, 3.5f}},
          {Area::area2, 0, {3.5f, 0, 3.5f}}});
    link(0, 1);
    Basketballer& passer = *players[0];
    Basketballer& receiver = *players[1];
    ASSERT_TRUE(runUntil([&] { return receiver.conditions->haveABall; }, 10)) << "released";
    engine::Ref<engine::Object> ball = passer.ownedBall;
    if (toAnother) {
      link(0, 2);
    } else {
      passer.afterPlayer = nullptr;
    }
    seconds(0.3);  // the flight ends while the link is off or elsewhere
    link(0, 1);
    EXPECT_TRUE(runUntil([&] { return stateOf(1) == "IdleWithBall"; }, 1)) << stateOf(1);
    ASSERT_TRUE(ball);
    EXPECT_FALSE(ball->getComponent<Ball>()->isBallDestroyed);
    EXPECT_EQ(receiver.ownedBall.get(), ball.get());
    EXPECT_FALSE(players[2]->conditions->haveABall);
    EXPECT_FALSE(players[2]->ownedBall);
    EXPECT_TRUE(runUntil([&] { return stateOf(1) == "Shoot"; }, 10));
    EXPECT_TRUE(runUntil([&] { return stateOf(0) == "GetPass"; }, 10)) << "the next ball comes";
  }
}

TEST_F(LineScene, AFirstFigureLinkedOnlyAtTheReleaseCatchesTheBall) {
  // The turn handed the ball to one figure, and by the release the link points at a first figure
  // (one the generator has not served yet): that one owns the ball it is told to catch, and its
  // catch, which turns towards its own ball, finds it.
  engine.prefs().deleteAll();
  load({{Area::startArea, 0, {0, 0, 0}},
        {Area::area2, 0, {0, 0, 3.5f}},
        {Area::area2, 0, {3.5f, 0, 3.5f}}});
  link(0, 1);
  players[2]->isFirstPlayer = true;
  Basketballer& passer = *players[0];
  ASSERT_TRUE(runUntil([&] { return players[1]->ownedBall && stateOf(0) == "Pass"; }, 10));
  engine::Ref<engine::Object> ball = passer.ownedBall;
  link(0, 2);
  testing::internal::CaptureStderr();
  EXPECT_TRUE(runUntil([&] { return stateOf(2) == "IdleWithBall"; }, 2)) << stateOf(2);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(players[2]->ownedBall.get(), ball.get());
  EXPECT_FALSE(players[1]->conditions->haveABall);
}

TEST_F(LineScene, NoPassIntoAFigureThatHoldsABallOfItsOwn) {
  // Two first figures, the one linked to the other (pushed into its reach): each gets balls of
  // its own, and a pass into the other would leave both waiting for good.
  engine.prefs().deleteAll();
  load({{Area::startArea, 0, {0, 0, 0}}, {Area::startArea, 0, {0, 0, 3.5f}}});
  link(0, 1);
  Basketballer& passer = *players[0];
  Basketballer& other = *players[1];
  ASSERT_TRUE(runUntil([&] { return stateOf(0) == "Pass" && other.conditions->haveABall; }, 20));
  engine::Ref<engine::Object> own = other.ownedBall;
  engine::Ref<engine::Object> passed = passer.ownedBall;
  ASSERT_TRUE(own && passed && own != passed);
  EXPECT_TRUE(runUntil([&] { return stateOf(0) == "Idle"; }, 3)) << stateOf(0);
  EXPECT_TRUE(passed->getComponent<Ball>()->isBallDestroyed) << "the pass falls away";
  EXPECT_FALSE(passer.conditions->haveABall);
  // Both go on playing: the other shoots its own ball and the passer gets a new one.
  EXPECT_TRUE(runUntil([&] { return stateOf(1) == "Shoot"; }, 10));
  EXPECT_TRUE(runUntil([&] { return stateOf(0) == "GetPass"; }, 10));
}

TEST_F(LineScene, RestingHidesWhateverIsLeftInTheHand) {
  engine.prefs().deleteAll();
  load({{Area::area2, 0, {0, 0, 0}}});
  Basketballer& figure = *players[0];
  engine::Transform& hand = figure.rightHandTarget->transform();
  engine::Object& a = engine.scene().createObject("Left", &hand);
  engine::Object& b = engine.scene().createObject("Behind", &hand);
  State* idle = figure.getComponent<StateMachine>()->currentState();
  ASSERT_EQ(idle->name(), "Idle");
  idle->OnStateEnter();
  EXPECT_FALSE(a.activeSelf());
  EXPECT_FALSE(b.activeSelf());
  EXPECT_TRUE(figure.conditions->defIdleWait) << "at once off the start area";
}

TEST_F(LineScene, FiguresAndBallsDestroyedAtRandomMomentsLeaveNothingDangling) {
  for (uint64_t seed : {3u, 11u, 42u}) {
    SCOPED_TRACE(seed);
    engine.prefs().deleteAll();
    engine.random().seed(seed);
    loadLine({0, 1, 2, 0});
    engine::Random pick(seed * 7 + 1);
    for (int i = 0; i < 60 * 40; ++i) {
      frames(1);
      if (pick.range(0, 50) != 0) continue;
      if (pick.range(0, 2) == 0) {
        auto all = balls();
        if (!all.empty())
          engine.scene().destroy(all.at(size_t(pick.range(0, int(all.size()))))->object());
      } else {
        const size_t slot = size_t(pick.range(0, int(players.size())));
        if (Basketballer* p = players[slot]; Basketballer::IsLive(p)) {
          p->DestroyPlayer();
          players[slot] = nullptr;
        }
      }
      // A destroyed figure comes back on its slot, linked again, so the line keeps running.
      frames(1);
      for (size_t s = 0; s < players.size(); ++s)
        if (!players[s]) {
          engine::Object& root = engine.scene().instantiate(control->wiring.basketballerPrefab);
          Basketballer* p = root.getComponentInChildren<Basketballer>(true);
          p->confirmedGridObject = grids[s];
          p->isFirstPlayer = s == 0;
          p->level = int(s) % 3;
          grids[s]->currentBasketballer = p;
          players[s] = p;
        }
      for (size_t s = 0; s + 1 < players.size(); ++s) link(s, s + 1);
    }
    seconds(5);
  }
}

}  // namespace
