// The shipped court's ball-flow and dunk content as the game builds it: the net the balls join,
// the ball template as the ball flow expects it at first, and a whole dunk show on the real set
// paying the first reward and putting everything back.
#include <gtest/gtest.h>

#include <memory>

#include "support/TempDir.h"
#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/motion/SpringChain.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Light.h"
#include "game/assets/GameAssets.h"
#include "game/content/Content.h"
#include "game/content/ShippedCourtFixture.h"
#include "game/court/Ball.h"
#include "game/court/BallGenerator.h"
#include "game/court/Basketballer.h"
#include "game/court/GameControl.h"
#include "game/economy/DunkControl.h"
#include "game/economy/DunkSO.h"
#include "game/economy/MoneyControlManager.h"

using namespace game;

namespace {

using ShippedCourt = test::ShippedCourtFixture;

TEST_F(ShippedCourt, TheNetAndTheBallAreAsTheBallFlowExpectsThem) {
  GameControl& control = *GameControl::Instance(engine.scene());
  ASSERT_FALSE(control.wiring.hoopBones.empty());
  auto* generator = engine.scene().findFirst<BallGenerator>();
  ASSERT_NE(generator, nullptr);
  engine::Object& ball = engine.scene().instantiate(
      generator->ballPrefab, control.wiring.hoop->transform().position(), engine::quat{1, 0, 0, 0});
  Ball& flow = *ball.getComponent<Ball>();
  EXPECT_TRUE(ball.getComponent<engine::Rigidbody>()->isKinematic());
  EXPECT_FALSE(ball.getComponent<engine::Collider>()->enabled());
  EXPECT_FALSE(flow.animator->enabled());
  EXPECT_FALSE(flow.moneyParent->activeSelf());
  EXPECT_GE(flow.moneyParent->transform().childCount(), 2);
  ASSERT_TRUE(flow.mesh && flow.canvas);
  frames(1);
  // Every strand of the net knows the new ball.
  for (auto& bones : control.wiring.hoopBones) {
    const auto& colliders = bones->colliders();
    EXPECT_EQ(colliders.back().get(), ball.getComponent<engine::SpringCollider>());
  }
}

TEST_F(ShippedCourt, ADunkShowOnTheRealSetPaysTheFirstRewardAndPutsEverythingBack) {
  DunkControl& dunk = *DunkControl::Instance(engine.scene());
  MoneyControlManager& wallet = *MoneyControlManager::Instance(engine.scene());
  const float reward = assets->get<DunkSO>("Dunk").dunkEarn.front();
  const float money = wallet.currentMoney;
  ASSERT_TRUE(dunk.incButtons && dunk.hoopParent && dunk.spotLight && dunk.directionalLight);
  // The court the builders handed the show: a figure still falling when it starts sinks with
  // its parent, its body held still, and lands and stands again once it is back.
  GameControl& control = *GameControl::Instance(engine.scene());
  ASSERT_FALSE(control.players().empty());
  Basketballer& figure = *control.players().front();
  engine::Rigidbody& body = *figure.getComponent<engine::Rigidbody>();
  figure.LetFall();
  ASSERT_FALSE(body.isKinematic());
  ASSERT_EQ(dunk.court.hoop.get(), control.wiring.hoop.get());
  ASSERT_EQ(dunk.court.figuresParent.get(), control.wiring.basketballersParent.get());
  const float standsAt = control.wiring.basketballersParent->transform().position().y;
  dunk.IncreaseBar(dunk.neededCash() + 1.0f);
  ASSERT_TRUE(dunk.isDunkActive);
  EXPECT_TRUE(body.isKinematic());
  frames(60 * 3);
  EXPECT_TRUE(body.isKinematic());
  EXPECT_FLOAT_EQ(control.wiring.basketballersParent->transform().position().y,
                  DunkControl::kFiguresDownY);
  EXPECT_FALSE(dunk.hoopParent->activeSelf()) << "shattered";
  EXPECT_FALSE(dunk.incButtons->activeSelf());
  EXPECT_TRUE(dunk.cm2->activeSelf());
  frames(60 * 11);
  EXPECT_FALSE(dunk.isDunkActive);
  EXPECT_NEAR(wallet.currentMoney - money, reward, 0.01f);
  EXPECT_TRUE(dunk.hoopParent->activeSelf());
  // A first run: the tutorial's first step hides the buttons, and the show leaves them so.
  EXPECT_FALSE(dunk.incButtons->activeSelf());
  EXPECT_TRUE(dunk.cm1->activeSelf());
  EXPECT_FALSE(dunk.spotLight->object().activeSelf());
  EXPECT_EQ(dunk.directionalLight->intensity, DunkControl::kBrightIntensity);
  EXPECT_EQ(engine.scene().findObject("Dunker"), nullptr);
  EXPECT_FLOAT_EQ(control.wiring.basketballersParent->transform().position().y, standsAt);
  EXPECT_TRUE(figure.stand.standing) << "released, it landed on its slot again";
  EXPECT_TRUE(body.isKinematic());
}

}  // namespace
