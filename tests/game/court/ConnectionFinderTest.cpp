// Link finders on a tiny court: which touching figure becomes the after-figure, the back links,
// the preview link to a dragged figure, and the drawn line.
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "game/court/CourtFixture.h"

namespace game::test {
namespace {

struct ConnectionFinderTest : CourtFixture {
  std::vector<Basketballer*> line;

  // Figures 1.2 apart along z from a start slot: each finder's volume, ahead of its figure,
  // reaches only the next figure's body.
  void loadLine(int count, Area firstArea = Area::startArea) {
    load([&](Scene& s) {
      for (int i = 0; i < count; ++i)
        line.push_back(&place(s, slot(s, {0, 0, 1.2f * float(i)}, i ? Area::area2 : firstArea)));
    });
    frame(4);
  }
  static ConnectionFinder& finderOf(Basketballer& b) {
    return *b.connectFinder->getComponent<ConnectionFinder>();
  }
  static engine::LineRenderer& lineOf(Basketballer& b) { return *finderOf(b).lineRenderer; }
  void hold(Basketballer& b, bool held) {
    b.conditions->isTouchingByPlayer = held;
    frame();
  }
};

TEST_F(ConnectionFinderTest, ALineFromAFirstFigureLinksBothWaysAndDrawsItsLinks) {
  loadLine(3);
  Basketballer *a = line[0], *b = line[1], *c = line[2];
  // Neighbours only, each with its back link.
  EXPECT_EQ(a->afterPlayer.get(), b);
  EXPECT_EQ(b->beforePlayer.get(), a);
  EXPECT_EQ(b->afterPlayer.get(), c);
  EXPECT_EQ(c->beforePlayer.get(), b);
  EXPECT_FALSE(c->afterPlayer);
  for (Basketballer* p : {a, b, c}) EXPECT_TRUE(p->isLineActive);
  EXPECT_TRUE(lineOf(*a).enabled());
  EXPECT_FALSE(lineOf(*c).enabled());
  ASSERT_EQ(lineOf(*a).positionCount(), 2);
  EXPECT_EQ(lineOf(*a).getPosition(0), a->transform().position() + engine::vec3(0, 1, 0));
  EXPECT_EQ(lineOf(*a).getPosition(1), b->transform().position() + engine::vec3(0, 1, 0));
  EXPECT_FALSE(c->isTransparent);
}

TEST_F(ConnectionFinderTest, ALineWithoutAFirstFigureDrawsNothing) {
  loadLine(3, Area::area2);
  for (Basketballer* p : line) {
    EXPECT_FALSE(p->isLineActive);
    EXPECT_FALSE(lineOf(*p).enabled());
    EXPECT_FALSE(p->beforePlayer);
    EXPECT_TRUE(p->isTransparent);
  }
  // Still, each sees the next one as its after-figure.
  EXPECT_EQ(line[0]->afterPlayer.get(), line[1]);
}

TEST_F(ConnectionFinderTest, OnEqualDistancesTheEarlierEntryWins) {
  loadLine(1);
  Basketballer* left = nullptr;
  Basketballer* right = nullptr;
  ConnectionFinder& finder = finderOf(*line[0]);
  // Two figures far away (no triggers), at equal distance from the finder.
  for (float x : {-10.0f, 10.0f}) {
    Object& root = engine.scene().instantiate(figureTemplate());
    root.transform().setPosition(finder.transform().position() + engine::vec3(x, 0, 0));
    (x < 0 ? left : right) = root.getComponentInChildren<Basketballer>();
  }
  finder.touchingPlayers = {*right, *left};
  EXPECT_EQ(finder.FindClosestPlayer(), right);
  finder.touchingPlayers = {*left, *right};
  EXPECT_EQ(finder.FindClosestPlayer(), left);
  // Nearer wins whatever its place, and a figure linked behind another is skipped.
  left->transform().parent()->translate({0.5f, 0, 0});
  finder.touchingPlayers = {*right, *left};
  EXPECT_EQ(finder.FindClosestPlayer(), left);
  left->beforePlayer = *right;
  EXPECT_EQ(finder.FindClosestPlayer(), right);
}

TEST_F(ConnectionFinderTest, ADraggedFigureIsOnlyEverAPreviewLink) {
  loadLine(2);
  Basketballer& first = *line[0];
  Basketballer& second = *line[1];
  hold(second, true);
  ASSERT_EQ(stateOf(second), "HoldByPlayer");
  frame();
  EXPECT_FALSE(first.afterPlayer);
  EXPECT_EQ(first.tempAfterPlayer.get(), &second);
  EXPECT_EQ(second.tempBeforePlayer.get(), &first);
  // Its back link went with the after link; the line still points at it as a preview.
  EXPECT_FALSE(second.beforePlayer);
  EXPECT_TRUE(lineOf(first).enabled());
  EXPECT_EQ(lineOf(first).getPosition(1), second.transform().position() + engine::vec3(0, 1, 0));

  hold(second, false);
  frame(2);
  EXPECT_EQ(stateOf(second), "Idle");
  EXPECT_EQ(first.afterPlayer.get(), &second);
  EXPECT_FALSE(first.tempAfterPlayer);
  EXPECT_FALSE(second.tempBeforePlayer);
  EXPECT_EQ(second.beforePlayer.get(), &first);
}

TEST_F(ConnectionFinderTest, AFigureMovedAwayDropsItsBackLinkAtItsFindersNextRun) {
  loadLine(3);
  Basketballer& b = *line[1];
  Basketballer& c = *line[2];
  ASSERT_EQ(c.beforePlayer.get(), &b);
  c.transform().parent()->translate({8, 0, 0});
  frame(3);
  EXPECT_FALSE(b.afterPlayer);
  EXPECT_FALSE(c.beforePlayer);
  EXPECT_FALSE(c.isLineActive);
  EXPECT_FALSE(lineOf(b).enabled());
  EXPECT_TRUE(finderOf(b).touchingPlayers.empty());
}

TEST_F(ConnectionFinderTest, FindersCollectSlotsAndSkipDestroyedFigures) {
  loadLine(2);
  ConnectionFinder& finder = finderOf(*line[0]);
  EXPECT_GE(finder.touchingGrids.size(), 2u);  // its own slot and the next
  ASSERT_EQ(finder.touchingPlayers.size(), 1u);
  line[1]->DestroyPlayer();
  EXPECT_EQ(finder.FindClosestPlayer(), nullptr);
}

TEST_F(ConnectionFinderTest, TheBoxKeepsTheWorldsAxesWhateverTurnsItOrItsFigure) {
  loadLine(1);
  engine::Transform& box = line[0]->connectFinder->transform();
  engine::Transform& root = *box.parent();
  const std::pair<const char*, std::function<void()>> turns[] = {
      {"figure turned", [&] { root.setEulerAngles({0, 90, 0}); }},
      {"box turned", [&] { box.setLocalEulerAngles({0, 0, 30}); }},
      {"nothing", [] {}},
      {"both turned", [&] { root.setEulerAngles({0, 200, 0}), box.setEulerAngles({10, 0, 0}); }},
  };
  for (const auto& [what, turn] : turns) {
    turn();
    frame();
    EXPECT_LT(engine::angleBetween(box.rotation(), engine::kIdentity), 1e-3f) << what;
  }
}

}  // namespace
}  // namespace game::test
