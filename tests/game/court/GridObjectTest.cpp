// Court slots: what they store every frame, how a restart rebuilds the court from it, and the
// point field of the grid system.
#include <gtest/gtest.h>

#include "game/court/CourtFixture.h"
#include "game/court/GridSystem.h"

namespace game::test {
namespace {

struct GridObjectTest : CourtFixture {};

TEST_F(GridObjectTest, KeyIsTheSlotObjectsIdentifierAndStaysAcrossReloads) {
  GridObject* grid = nullptr;
  load([&](Scene& s) { grid = &slot(s, {0, 0, 0}, Area::area2); });
  const std::string key = grid->key();
  EXPECT_EQ(key, std::to_string(grid->object().id()));
  engine.scene().reload();
  grid = engine.scene().findFirst<GridObject>();
  EXPECT_EQ(grid->key(), key);
}

TEST_F(GridObjectTest, EachFrameStoresTheLevelOrMinusOneAndADraggedFigureChangesNothing) {
  GridObject *empty = nullptr, *held = nullptr, *zero = nullptr;
  Basketballer* player = nullptr;
  load([&](Scene& s) {
    empty = &slot(s, {0, 0, 0}, Area::area2, "Empty");
    held = &slot(s, {5, 0, 0}, Area::area3, "Held");
    zero = &slot(s, {10, 0, 0}, Area::area4, "Zero");
    player = &place(s, *held, 2);
    place(s, *zero, 0);
  });
  frame();
  // An empty slot writes -1 in its first frame; a level-0 figure on a never-written key reads
  // as already stored and is not written.
  EXPECT_EQ(prefs().getInt(empty->key(), 99), -1);
  EXPECT_EQ(prefs().getInt(held->key(), 99), 2);
  EXPECT_FALSE(prefs().hasKey(zero->key()));

  // A drag keeps the figure on its slot: nothing new is stored.
  player->conditions->isHolded = true;
  frame();
  EXPECT_EQ(prefs().getInt(held->key(), 99), 2);

  // Moved to the empty slot: the old slot stores -1 in its next frame.
  held->currentBasketballer.reset();
  empty->currentBasketballer = *player;
  player->confirmedGridObject = *empty;
  frame();
  EXPECT_EQ(prefs().getInt(held->key(), 99), -1);
  EXPECT_EQ(held->savedLevel, -1);
  EXPECT_EQ(prefs().getInt(empty->key(), 99), 2);

  // A level-4 figure arriving is stored as 4 in the next frame.
  player->level = 4;
  frame();
  EXPECT_EQ(prefs().getInt(empty->key(), 99), 4);
  EXPECT_EQ(empty->savedLevel, 4);
}

struct RestartTest : CourtFixture {
  // A start slot and an area3 slot, each with an editor-placed level-1 figure, and an empty one.
  void build(Scene& s) {
    GridObject& start = slot(s, {0, 0, 0}, Area::startArea, "Start");
    GridObject& area3 = slot(s, {5, 0, 0}, Area::area3, "Area3");
    slot(s, {10, 0, 0}, Area::area4, "Area4");
    place(s, start, 1);
    place(s, area3, 1);
  }
  GridObject& named(const std::string& name) {
    for (GridObject* g : engine.scene().findAll<GridObject>())
      if (g->object().name() == name) return *g;
    throw std::logic_error("no slot " + name);
  }
};

TEST_F(RestartTest, AfterTheTutorialTheStoredLayoutReplacesTheEditorFigures) {
  load([this](Scene& s) { build(s); });
  frame();
  // The player's court: a level 5 on the start slot, a level 3 on area4, area3 emptied.
  named("Start").currentBasketballer->level = 5;
  named("Area3").currentBasketballer->DestroyPlayer();
  named("Area3").currentBasketballer.reset();
  frame();
  prefs().setInt(named("Area4").key(), 3);
  prefs().setInt(GridObject::kTutorialPlayedKey, 1);

  engine.scene().reload();
  frame();
  auto figures = players();
  ASSERT_EQ(figures.size(), 2u);
  Basketballer* start = named("Start").currentBasketballer.get();
  Basketballer* area4 = named("Area4").currentBasketballer.get();
  ASSERT_TRUE(start && area4);
  EXPECT_FALSE(named("Area3").currentBasketballer);
  EXPECT_EQ(start->level, 5);
  EXPECT_TRUE(start->isFirstPlayer);
  EXPECT_EQ(start->confirmedGridObject.get(), &named("Start"));
  EXPECT_EQ(area4->level, 3);
  EXPECT_FALSE(area4->isFirstPlayer);
  EXPECT_FLOAT_EQ(area4->transform().position().y, 0.11f);
  EXPECT_FLOAT_EQ(area4->transform().position().x, 10.0f);
  // Recreated figures wear their level's looks and their aura.
  EXPECT_TRUE(area4->meshes.hair->transform().child(1).object().activeSelf());
  EXPECT_FALSE(area4->meshes.hair->transform().child(0).object().activeSelf());
  EXPECT_TRUE(area4->aura->activeSelf());
}

TEST_F(RestartTest, BeforeTheTutorialTheEditorFiguresStandAndNothingStoredIsCreated) {
  load([this](Scene& s) { build(s); });
  frame();
  prefs().setInt(named("Area4").key(), 6);
  prefs().setInt(GridObject::kTutorialPlayedKey, 0);
  engine.scene().reload();
  frame();
  // The editor figures' levels are stored by now; still they stand, and the stored area4
  // figure waits for the tutorial to be played.
  EXPECT_EQ(prefs().getInt(named("Start").key(), 99), 1);
  EXPECT_EQ(players().size(), 2u);
  EXPECT_EQ(named("Start").currentBasketballer->level, 1);
  EXPECT_EQ(named("Area3").currentBasketballer->level, 1);
  EXPECT_FALSE(named("Area4").currentBasketballer);
}

TEST(GridSystem, TenBySixWithSpacingTwoPlacesFiveColumnsOfThreeRows) {
  engine::Engine engine{engine::EngineOptions{}};
  GridSystem* grid = nullptr;
  Object* points = nullptr;
  engine.scene().load([&](Scene& s) {
    Object& corner = s.createObject("Start");
    corner.transform().setPosition({1, 0.5f, -2});
    points = &s.createObject("Points");
    for (int i = 0; i < 20; ++i) s.createObject("Point", &points->transform());
    grid = &s.createObject("Grid").addComponent<GridSystem>();
    grid->startPoint = corner;
    grid->parent = *points;
    grid->courtLenght = {10, 6};
    grid->pointDef = {2, 2};
  });
  engine.runFrame(engine::kHeadlessFrame);
  for (int i = 0; i < 20; ++i)
    EXPECT_EQ(points->transform().child(i).object().activeSelf(), i < 15) << i;
  // Child r x 5 + c at (1 - 5 + 2 + 2c, 0.5, -2 + 2r).
  EXPECT_EQ(points->transform().child(0).position(), engine::vec3(-2, 0.5f, -2));
  EXPECT_EQ(points->transform().child(7).position(), engine::vec3(2, 0.5f, 0));
  EXPECT_EQ(points->transform().child(14).position(), engine::vec3(6, 0.5f, 2));

  // A spacing of zero is clamped like any other count (111 columns, the layout stopping at the
  // last child), and 0 / 0 gives one point: neither is an undefined conversion.
  grid->pointDef = {0, 2};
  grid->SetPointPos();
  for (int i = 0; i < 20; ++i) EXPECT_TRUE(points->transform().child(i).object().activeSelf());
  grid->courtLenght = {0, 0};
  grid->pointDef = {0, 0};
  grid->SetPointPos();
  for (int i = 0; i < 20; ++i)
    EXPECT_EQ(points->transform().child(i).object().activeSelf(), i == 0) << i;
}

}  // namespace
}  // namespace game::test
