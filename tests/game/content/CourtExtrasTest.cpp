// The court's money stack and aim line as the shipped scene wires them, and the court's share of
// the reward track: a bill and a step of the bar per basket until the stack's grid is full, a
// step per merge, and the arc from the hovered slot to the rim while a figure is held.
#include <gtest/gtest.h>

#include <map>

#include "engine/camera/Camera.h"
#include "engine/input/Input.h"
#include "engine/persist/PrefStore.h"
#include "engine/audio/Audio.h"
#include "game/behaviours/RagdollActions.h"
#include "game/content/ShippedCourtFixture.h"
#include "game/court/AimLineManager.h"
#include "game/court/Basketballer.h"
#include "game/court/GameControl.h"
#include "game/court/GridObject.h"
#include "game/economy/IngamePassManager.h"
#include "game/economy/MoneyHolder.h"
#include "game/economy/MoneySettings.h"
#include "game/economy/RewardTrackSO.h"

using namespace game;
using engine::vec3;

namespace {

struct CourtExtras : test::StoredCourtFixture {
  IngamePassManager& track() { return *IngamePassManager::Instance(engine.scene()); }
  AimLineManager& aim() { return *AimLineManager::Instance(engine.scene()); }
  const RewardTrackSO& rewards() { return assets->get<RewardTrackSO>(kRewardTrackAsset); }
  int bills() {
    int placed = 0;
    for (auto& position : engine.scene().findFirst<MoneyHolder>()->positionPosList)
      placed += position->transform().childCount();
    return placed;
  }
  int baskets() {
    const auto& counts = engine.audio().playCounts();
    const auto it = counts.find("Basket");
    return it == counts.end() ? 0 : it->second;
  }
  int markersShown() {
    int shown = 0;
    for (auto& marker : aim().sphereList) shown += marker->activeSelf() ? 1 : 0;
    return shown;
  }

  // A finger down on the figure of `from`, held a frame longer before it moves.
  void pickUp(size_t from) {
    StoredCourtFixture::pickUp(from);
    frames(1);
  }
};

TEST_F(CourtExtras, EachBasketAddsABillAndABarStepUntilTheStackIsFull) {
  storeCourt({{2, 4}});  // one figure on the start row shoots on its own
  EXPECT_EQ(bills(), 0);
  for (int i = 0; i < 60 * 60 && baskets() < 2; ++i) frames(1);
  ASSERT_GE(baskets(), 2);
  frames(60);  // the bar's step
  EXPECT_EQ(bills(), baskets());
  EXPECT_NEAR(track().targetFillAmount(), float(baskets()) * rewards().basketProgress, 1e-5f);

  // Beyond its grid the stack stays as it is.
  const int grid = assets->get<MoneySettings>(kMoneySettingsAsset).totalPositions();
  for (int i = 0; i < grid + 5; ++i) control().OnBasket.raise(1.0f);
  frames(2);
  EXPECT_EQ(bills(), grid);
}

TEST_F(CourtExtras, AMergeFillsTheBarByItsStep) {
  storeCourt({{10, 2}, {11, 2}});
  pickUp(10);
  carryOver(11);
  // Over the figure it merges with, the arc shows the shot from there too.
  EXPECT_GT(aim()._lineRenderer->positionCount(), 0);
  EXPECT_EQ(markersShown(), int(aim().sphereList.size()));
  release();
  frames(60);
  EXPECT_EQ(slot(11).currentBasketballer->level, 3);
  EXPECT_NEAR(track().targetFillAmount(), rewards().mergeProgress, 1e-6f);
}

TEST_F(CourtExtras, TheAimLineRisesFromTheHoveredSlotToTheRimWhileAFigureIsHeld) {
  storeCourt({{10, 2}});
  EXPECT_EQ(markersShown(), 0);
  const vec3 rim = control().wiring.hoop->transform().position();
  auto startsOver = [&](const GridObject& hovered) {
    ASSERT_FALSE(aim().pointList.empty());
    const vec3 at = hovered.transform().position();
    EXPECT_FLOAT_EQ(aim().pointList.front().x, at.x);
    EXPECT_FLOAT_EQ(aim().pointList.front().z, at.z);
    EXPECT_GT(aim().pointList.front().y, 1.0f);  // from the hands, not the floor
    EXPECT_LT(glm::distance(aim().pointList.back(), rim), 0.01f);
    EXPECT_EQ(aim()._lineRenderer->positionCount(), int(aim().pointList.size()));
    EXPECT_EQ(markersShown(), int(aim().sphereList.size()));
  };

  Basketballer& held = *slot(10).currentBasketballer;
  pickUp(10);
  ASSERT_TRUE(held.currentGrid);  // it hangs ahead of the finger, over some slot
  startsOver(*held.currentGrid);
  carryOver(12);
  ASSERT_EQ(held.currentGrid.get(), &slot(12));
  startsOver(slot(12));
  release();
  EXPECT_EQ(aim()._lineRenderer->positionCount(), 0);
  EXPECT_EQ(markersShown(), 0);
}

}  // namespace
