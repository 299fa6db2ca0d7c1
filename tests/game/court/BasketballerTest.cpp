// Figures: their looks per level, fading outside a line with the hat kept opaque, the aura while
// a figure of their level is dragged, the line check with its cut-off for a cycle of back links,
// the shot patterns, and the timed routines of their flags.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/court/CourtFixture.h"
#include "engine/ui/Canvas.h"
#include "game/court/LookAtCanvas.h"

namespace game::test {
namespace {

struct BasketballerTest : CourtFixture {
  std::vector<Basketballer*> row;  // figures on area3 slots 5 apart (no links), in order
  GridObject* grid = nullptr;

  void loadRow(int count) {
    load([&](Scene& s) {
      for (int i = 0; i < count; ++i) {
        GridObject& g = slot(s, {5.0f * float(i), 0, 0}, Area::area3);
        if (!grid) grid = &g;
        row.push_back(&place(s, g));
      }
    });
    frame();
  }
  static bool shown(const engine::Ref<Object>& root, int child) {
    return root->transform().child(child).object().activeSelf();
  }
  static const engine::Material& material(const engine::Ref<Object>& root, int child) {
    return root->transform().child(child).object().getComponent<engine::MeshRenderer>()
        ->sharedMaterial();
  }
};

TEST_F(BasketballerTest, EachLevelShowsItsOwnRecordAndALevelAboveSevenShowsNothing) {
  loadRow(1);
  Basketballer& b = *row[0];
  auto parts = {&b.meshes.hair, &b.meshes.hat, &b.meshes.head, &b.meshes.legs,
                &b.meshes.mustache, &b.meshes.torso};
  EXPECT_TRUE(shown(b.meshes.torso, 0) && !shown(b.meshes.torso, 1));  // level1Meshes
  b.level = 7;
  b.SetLevel();  // level8Meshes: the second hat only
  for (const auto* p : parts)
    EXPECT_EQ(shown(*p, 1), p == &b.meshes.hat) << (*p)->name();
  b.level = 8;
  b.SetLevel();
  for (const auto* p : parts) EXPECT_FALSE(shown(*p, 0) || shown(*p, 1)) << (*p)->name();
}

TEST_F(BasketballerTest, AFigureOutsideALineFadesButItsHatAndOtherFiguresStayOpaque) {
  loadRow(2);
  Basketballer& alone = *row[0];
  row[1]->isFirstPlayer = true;
  frame();
  EXPECT_TRUE(alone.isTransparent);
  EXPECT_FALSE(row[1]->isTransparent);
  for (int child : {0, 1}) {
    EXPECT_FLOAT_EQ(material(alone.meshes.torso, child).color.a, 0.45f);
    EXPECT_EQ(material(alone.meshes.torso, child).getFloat("_RenderingMode"), 2.0f);
    EXPECT_FLOAT_EQ(material(alone.meshes.hat, child).color.a, 1.0f);
    EXPECT_FALSE(material(alone.meshes.hat, child).hasFloat("_RenderingMode"));
    EXPECT_FLOAT_EQ(material(row[1]->meshes.torso, child).color.a, 1.0f);
    EXPECT_EQ(material(row[1]->meshes.torso, child).getFloat("_RenderingMode", -1), 0.0f);
  }
  // A back link makes it opaque again.
  alone.beforePlayer = *row[1];
  frame();
  EXPECT_FALSE(alone.isTransparent);
  EXPECT_FLOAT_EQ(material(alone.meshes.legs, 0).color.a, 1.0f);
}

TEST_F(BasketballerTest, WhileAFigureIsDraggedOnlyItsLevelStaysOpaqueWithItsAura) {
  loadRow(3);
  row[1]->level = 2;
  Basketballer& held = *row[2];
  held.level = 2;
  control->isSomePlayerHolded = true;
  control->holdedPlayerLevel = 2;
  control->holdedPlayer = *held.conditions;
  row[1]->isPreMerge = true;
  held.currentGrid = row[1]->confirmedGridObject;
  frame();
  EXPECT_TRUE(row[0]->isTransparent);
  EXPECT_FALSE(row[1]->isTransparent);
  auto auraColor = [](Basketballer& b) {
    return b.aura->getComponent<engine::MeshRenderer>()->sharedMaterial().color;
  };
  EXPECT_EQ(auraColor(*row[1]), aura.mergeColor);
  EXPECT_EQ(auraColor(held), engine::Color(1, 1, 1, 1));  // the dragged one keeps its colour

  // Hovering another slot clears the pre-merge mark.
  held.currentGrid = row[0]->confirmedGridObject;
  frame();
  EXPECT_FALSE(row[1]->isPreMerge);
  EXPECT_EQ(auraColor(*row[1]), aura.availableColor);
}

TEST_F(BasketballerTest, LineCheckFollowsBackLinksAndCutsACycleOff) {
  loadRow(4);
  Basketballer &a = *row[0], &b = *row[1], &c = *row[2], &d = *row[3];
  a.isFirstPlayer = true;
  c.beforePlayer = b;
  b.beforePlayer = a;
  c.CheckLineActive();
  EXPECT_TRUE(c.isLineActive);
  b.beforePlayer.reset();
  c.CheckLineActive();
  EXPECT_FALSE(c.isLineActive);
  // b -> c -> d -> b, none of them first: the walk ends and the line is not active.
  b.beforePlayer = d;
  d.beforePlayer = c;
  for (Basketballer* p : {&b, &c, &d}) {
    p->isLineActive = true;
    p->CheckLineActive();
    EXPECT_FALSE(p->isLineActive);
  }
}

TEST_F(BasketballerTest, PatternsHoldTheWholeTensOfThePossibilityAsBaskets) {
  loadRow(1);
  Basketballer& b = *row[0];
  values.shootPossibilitiesForPlayerLevel = {0, 0, 0, 0, 0, 0};
  struct Case {
    float possibility;
    int baskets;
  };
  for (Case c : {Case{9.9f, 0}, Case{10, 1}, Case{55, 5}, Case{100, 10}, Case{250, 10},
                 Case{-20, 0}}) {
    values.shootpossibilty[Area::area3] = c.possibility;
    b.SetPatternList(0, *grid);
    const auto& list = b.shootPatterns.at(0).at(Area::area3);
    ASSERT_EQ(list.size(), 10u);
    EXPECT_EQ(std::count(list.begin(), list.end(), false), c.baskets) << c.possibility;
  }
}

TEST_F(BasketballerTest, TenShotsHaveExactlyTheBasketsAndTheEleventhStartsANewPattern) {
  loadRow(1);
  Basketballer& b = *row[0];
  values.shootpossibilty[Area::area3] = 30;  // level 0: 3 baskets in ten
  std::vector<bool> first, second;
  for (int shot = 0; shot < 10; ++shot) first.push_back(b.TakeShotOutcome());
  EXPECT_EQ(std::count(first.begin(), first.end(), false), 3);
  EXPECT_TRUE(b.shootPatterns.at(0).at(Area::area3).empty());
  for (int shot = 0; shot < 10; ++shot) second.push_back(b.TakeShotOutcome());
  EXPECT_EQ(std::count(second.begin(), second.end(), false), 3);
  EXPECT_EQ(b.shootPatterns.at(0).size(), 6u);  // one list per area
  // Another level's pattern is untouched.
  EXPECT_TRUE(b.shootPatterns.at(1).at(Area::area3).empty());
}

TEST_F(BasketballerTest, ShuffleFollowsTheEnginesSeed) {
  loadRow(1);
  auto shuffled = [&](uint64_t seed) {
    engine.random().seed(seed);
    std::vector<bool> list = {false, false, false, true, true, true, true, true, true, true};
    row[0]->ShuffleList(list);
    return list;
  };
  EXPECT_EQ(shuffled(7), shuffled(7));
  std::vector<std::vector<bool>> seen;
  for (uint64_t seed = 1; seed <= 8; ++seed) seen.push_back(shuffled(seed));
  std::sort(seen.begin(), seen.end());
  EXPECT_GT(std::unique(seen.begin(), seen.end()) - seen.begin(), 1);
}

TEST_F(BasketballerTest, AFigureListsTheSlotsUnderItsTriggerAndDropsThoseItLeaves) {
  loadRow(2);
  frame(2);
  ASSERT_EQ(row[0]->gridObjects.size(), 1u);
  EXPECT_EQ(row[0]->gridObjects[0].get(), grid);
  // Carried over to the other slot: the first one leaves the list, the second joins it.
  row[0]->transform().parent()->setPosition({5, 0.11f, 0});
  frame(3);
  ASSERT_EQ(row[0]->gridObjects.size(), 1u);
  EXPECT_EQ(row[0]->gridObjects[0].get(), row[1]->confirmedGridObject.get());
}

TEST_F(BasketballerTest, FloatingCanvasFacesTheCamera) {
  Object* canvas = nullptr;
  load([&](Scene& s) {
    canvas = &s.createObject("Canvas");
    canvas->transform().setPosition({3, 2, 4});
    canvas->addComponent<engine::Canvas>().renderMode = engine::Canvas::RenderMode::WorldSpace;
    canvas->addComponent<LookAtCanvas>();
  });
  frame();
  const engine::vec3 eye = camera->transform().position();
  const engine::vec3 toCamera = glm::normalize(eye - canvas->transform().position());
  const glm::mat4 drawn = canvas->getComponent<engine::Canvas>()->drawnMatrix(eye);
  EXPECT_NEAR(glm::dot(glm::normalize(engine::vec3(drawn[2])), toCamera), 1.0f, 1e-5);
}

TEST_F(BasketballerTest, DestroyPlayerTakesTheWholeFigureWithItsFinder) {
  loadRow(1);
  Object* root = &row[0]->transform().parent()->object();
  row[0]->DestroyPlayer();
  EXPECT_TRUE(root->destroyPending());
  EXPECT_FALSE(Basketballer::IsLive(row[0]));
  frame();
  EXPECT_TRUE(players().empty());
  EXPECT_TRUE(control->players().empty());
  EXPECT_TRUE(engine.scene().findAll<ConnectionFinder>().empty());
}

TEST_F(BasketballerTest, TimedFlagsRunOnTheHostTheCallerChooses) {
  load([&](Scene& s) {
    row.push_back(&place(s, slot(s, {0, 0, 0}, Area::startArea)));
    row.push_back(&place(s, slot(s, {5, 0, 0}, Area::area2)));
  });
  frame();
  Conditions& start = *row[0]->conditions;
  Conditions& other = *row[1]->conditions;
  control->startRoutine(start.SetDefIdleWait());
  control->startRoutine(other.SetDefIdleWait());
  EXPECT_TRUE(other.defIdleWait);  // at once off the start area
  frame(60);
  EXPECT_FALSE(start.defIdleWait);
  frame(61);
  EXPECT_TRUE(start.defIdleWait);

  // Started twice within 0.2 s, passFailed falls 0.2 s after the first start.
  control->startRoutine(other.PassFailed());
  frame(6);
  control->startRoutine(other.PassFailed());
  frame(5);
  EXPECT_TRUE(other.passFailed);
  frame(2);
  EXPECT_FALSE(other.passFailed);
  frame(6);
  EXPECT_FALSE(other.passFailed);

  // Level 1 waits 0.9 s, then may pass; 0.3 s later the caught ball no longer counts as new.
  row[1]->level = 1;
  other.isPassTaken = true;
  control->startRoutine(other.WaitForPassOrShoot());
  frame(53);
  EXPECT_FALSE(other.waitForPassOrShoot);
  frame(2);
  EXPECT_TRUE(other.waitForPassOrShoot);
  EXPECT_TRUE(other.isPassTaken);
  frame(19);
  EXPECT_FALSE(other.isPassTaken);
}

}  // namespace
}  // namespace game::test
