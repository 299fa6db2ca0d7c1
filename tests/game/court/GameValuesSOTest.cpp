/*
 * Checks how GameValuesSO turns its per-area fields into lookups, which areas they answer for, and
 * how the order of the areas list affects the index but not the base percentage.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "game/court/GameValuesSO.h"
#include "game/util/SOProMono.h"

using namespace game;
using Area = GridObject::Area;

TEST(GameValuesSO, DictionariesAreEmptyUntilStartAndEveryStartOfTheSceneRefreshesThem) {
  GameValuesSO values;
  values.area3ShootPossibilityPercent = 40;
  values.area3ShootIncomeMultiply = 1.5f;
  values.area6ShootIncomeMultiply = 3;
  // The field already holds 40, but an area without an entry reads as 0 and does not throw.
  EXPECT_EQ(values.shootPossibilityOf(Area::area3), 0.0f);
  EXPECT_EQ(values.shootIncomeMultiplyOf(Area::area6), 0.0f);

  engine::Engine e{engine::EngineOptions{}};
  auto scene = [&](engine::Scene& s) {
    s.createObject("Host").addComponent<SOProMono>().ScriptableObjectPros = {&values};
  };
  e.scene().load(scene);
  e.runFrame(engine::kHeadlessFrame);
  EXPECT_EQ(values.shootPossibilityOf(Area::area3), 40.0f);
  EXPECT_EQ(values.shootIncomeMultiplyOf(Area::area3), 1.5f);
  EXPECT_EQ(values.shootIncomeMultiplyOf(Area::area6), 3.0f);
  // Areas whose fields were left alone get an entry too.
  EXPECT_EQ(values.shootpossibilty.size(), 6u);

  values.area3ShootPossibilityPercent = 55;  // a designer's change, then the scene loads again
  e.scene().load(scene);
  e.runFrame(engine::kHeadlessFrame);
  EXPECT_EQ(values.shootPossibilityOf(Area::area3), 55.0f);
  // Still six: the second start replaces entries and adds none.
  EXPECT_EQ(values.shootpossibilty.size(), 6u);
}

TEST(GameValuesSO, AreasOrderPicksTheLevelTermButNotTheBasePossibility) {
  GameValuesSO values;
  values.areas = {Area::area6, Area::area5, Area::area4, Area::area3, Area::area2, Area::startArea};
  values.startAreaShootPossibilityPercent = 70;
  values.OnStart();
  EXPECT_EQ(values.areaIndexOf(Area::startArea), 5);
  EXPECT_EQ(values.areaIndexOf(Area::area6), 0);
  // Looked up by area, so the reversed list leaves it at 70.
  EXPECT_EQ(values.shootPossibilityOf(Area::startArea), 70.0f);
  // No OnStart follows, so the index is searched in the list as it stands now.
  values.areas.pop_back();
  EXPECT_EQ(values.areaIndexOf(Area::startArea), -1);
}
