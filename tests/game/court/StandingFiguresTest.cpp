// Figures standing on the shipped court: kinematic, their feet and link-finder boxes answered by
// the slot grid with the lists the physics gave them, never moved by a ball; picked up they are
// dynamic bodies that the triggers find again, and they stand once more where they land.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Ui.h"
#include "game/content/ShippedCourtFixture.h"
#include "game/court/ConnectionFinder.h"
#include "game/statemachine/StateMachine.h"

namespace game::test {
namespace {

struct StandingFigures : StoredCourtFixture {
  static ConnectionFinder& finderOf(Basketballer& b) {
    return *b.connectFinder->getComponent<ConnectionFinder>();
  }
  static bool stands(Basketballer& b) {
    return b.stand.standing && b.body->isKinematic() && !b.feetTrigger->registered() &&
           !finderOf(b).reachBox->registered();
  }
  // What a figure's three lists hold, in order, destroyed entries left out.
  struct Lists {
    std::vector<const GridObject*> feet, grids;
    std::vector<const Basketballer*> players;
    bool operator==(const Lists&) const = default;
  };
  static Lists listsOf(Basketballer& b) {
    Lists l;
    for (const auto& g : b.gridObjects)
      if (g) l.feet.push_back(g.get());
    for (const auto& g : finderOf(b).touchingGrids)
      if (g) l.grids.push_back(g.get());
    for (const auto& p : finderOf(b).touchingPlayers)
      if (p) l.players.push_back(p.get());
    return l;
  }
  template <class T>
  static bool unique(std::vector<T> v) {
    std::sort(v.begin(), v.end());
    return std::adjacent_find(v.begin(), v.end()) == v.end();
  }
};

TEST_F(StandingFigures, AFullCourtStandsStillAndKeepsTheListsThePhysicsGaveIt) {
  storeCourt([] {
    std::map<size_t, int> levels;
    for (size_t i = 0; i < 30; ++i) levels[i] = int((i / 5 + i % 5) % 8);
    return levels;
  }());
  std::vector<Lists> atStart;
  std::vector<engine::vec3> where;
  for (size_t i = 0; i < 30; ++i) {
    SCOPED_TRACE(i);
    Basketballer& figure = *figureOn(i);
    ASSERT_TRUE(stands(figure));
    const Lists lists = listsOf(figure);
    // The slot under it; the slots ahead and the figures on them, each once.
    EXPECT_EQ(lists.feet, std::vector<const GridObject*>{&slot(i)});
    const int row = int(i) / 5, column = int(i) % 5;
    std::set<const GridObject*> ahead;
    if (row + 1 < 6)
      for (int c = std::max(0, column - 1); c <= std::min(4, column + 1); ++c)
        ahead.insert(&slot(size_t((row + 1) * 5 + c)));
    EXPECT_EQ(std::set<const GridObject*>(lists.grids.begin(), lists.grids.end()), ahead);
    EXPECT_TRUE(unique(lists.grids));
    EXPECT_TRUE(unique(lists.players));
    EXPECT_EQ(lists.players.size(), ahead.size());
    atStart.push_back(lists);
    where.push_back(figure.transform().position());
  }

  // Half a minute of play: balls fly along the lines, miss, bounce off the figures and roll
  // among them.
  ASSERT_TRUE(engine.ui().click("TapToPlayButton"));
  frames(30 * 60);
  for (size_t i = 0; i < 30; ++i) {
    SCOPED_TRACE(i);
    Basketballer& figure = *figureOn(i);
    EXPECT_TRUE(stands(figure));
    EXPECT_EQ(listsOf(figure), atStart[i]);
    const engine::vec3 now = figure.transform().position();
    EXPECT_EQ(engine::vec2(now.x, now.z), engine::vec2(where[i].x, where[i].z));
  }
}

TEST_F(StandingFigures, AFreedBallBouncesOffAStandingFigureWithoutMovingIt) {
  storeCourt({{7, 2}});
  Basketballer& figure = *figureOn(7);
  ASSERT_TRUE(stands(figure));
  const engine::vec3 at = figure.transform().position();
  const engine::quat facing = figure.transform().rotation();
  engine::Object& ball = engine.scene().createObject("LooseBall");
  ball.transform().setPosition(at + engine::vec3(0, 1.2f, -2.0f));
  ball.addComponent<engine::Collider>(
      engine::ColliderDef{.shape = engine::ColliderShape::Sphere, .radius = 0.25f});
  auto& body = ball.addComponent<engine::Rigidbody>(engine::RigidbodyDef{.mass = 0.6f});
  body.setVelocity({0, 0, 12});
  frames(60);
  EXPECT_EQ(figure.transform().position(), at);
  EXPECT_EQ(figure.transform().rotation(), facing);
  EXPECT_LT(ball.transform().position().z, at.z) << "it bounced back off the body";
  EXPECT_TRUE(stands(figure));
}

TEST_F(StandingFigures, APickedUpFigureIsADynamicBodyTheTriggersFindAndStandsAgainWhereItLands) {
  storeCourt({{0, 0}, {6, 1}});
  Basketballer& carried = *figureOn(0);
  Basketballer& watcher = *figureOn(6);  // its reach box covers slots 10 to 12
  ASSERT_TRUE(stands(carried));
  EXPECT_TRUE(listsOf(watcher).players.empty());

  pickUp(0);
  carryOver(11);
  EXPECT_TRUE(carried.holdByPlayer);
  EXPECT_EQ(carried.getComponent<StateMachine>()->currentStateName(), "HoldByPlayer");
  EXPECT_FALSE(carried.stand.standing);
  EXPECT_FALSE(carried.body->isKinematic());
  EXPECT_TRUE(carried.feetTrigger->registered());
  EXPECT_TRUE(finderOf(carried).reachBox->registered());
  // Its own feet, in the physics again, find the slot it hangs over; the standing figure's box,
  // answered by the grid, finds it.
  const Lists held = listsOf(carried);
  EXPECT_NE(std::find(held.feet.begin(), held.feet.end(), &slot(11)), held.feet.end());
  EXPECT_EQ(listsOf(watcher).players, std::vector<const Basketballer*>{&carried});
  EXPECT_EQ(watcher.afterPlayer.get(), nullptr) << "a dragged figure is no after-figure";

  release();
  frames(90);
  ASSERT_EQ(figureOn(11), &carried);
  EXPECT_FALSE(carried.holdByPlayer);
  EXPECT_TRUE(stands(carried));
  EXPECT_EQ(listsOf(carried).feet, std::vector<const GridObject*>{&slot(11)});
  EXPECT_EQ(listsOf(watcher).players, std::vector<const Basketballer*>{&carried});
  EXPECT_EQ(watcher.afterPlayer.get(), &carried);
  EXPECT_LT(glm::distance(carried.transform().position(), slot(11).transform().position()), 0.1f);
}

TEST_F(StandingFigures, EachBoxsFirstAnswerOnLandingMendsTheListsThePhysicsLeft) {
  // The front row reaches nothing ahead. While it is out of the grid's hands, its reach list
  // is left holding a slot its box does not cover: the first answer once it stands reports the
  // exit, even though its feet were answered first in the same step.
  storeCourt({{27, 1}});
  Basketballer& figure = *figureOn(27);
  ASSERT_TRUE(stands(figure));
  ASSERT_TRUE(listsOf(figure).grids.empty());
  figure.LetFall();
  figure.holdByPlayer = true;  // keeps it from landing until the list is set
  frames(2);
  ASSERT_FALSE(figure.stand.standing);
  finderOf(figure).touchingGrids.emplace_back(slot(22));
  figure.holdByPlayer = false;
  frames(2);
  ASSERT_TRUE(stands(figure));
  EXPECT_TRUE(listsOf(figure).grids.empty());
  EXPECT_EQ(listsOf(figure).feet, std::vector<const GridObject*>{&slot(27)});
}

TEST_F(StandingFigures, ASwappedFigureDropsOntoTheOtherSlotAndStandsThere) {
  storeCourt({{0, 0}, {6, 1}});
  Basketballer& carried = *figureOn(0);
  Basketballer& swapped = *figureOn(6);
  pickUp(0);
  carryOver(6);
  release();
  EXPECT_FALSE(swapped.stand.standing) << "moved off its slot, it falls";
  frames(90);
  ASSERT_EQ(figureOn(0), &swapped);
  ASSERT_EQ(figureOn(6), &carried);
  for (size_t i : {0u, 6u}) {
    SCOPED_TRACE(i);
    Basketballer& figure = *figureOn(i);
    EXPECT_TRUE(stands(figure));
    EXPECT_EQ(listsOf(figure).feet, std::vector<const GridObject*>{&slot(i)});
    EXPECT_LT(glm::distance(figure.transform().position(), slot(i).transform().position()), 0.1f);
  }
  EXPECT_EQ(listsOf(swapped).players, std::vector<const Basketballer*>{&carried});
}

// The grid answers a standing figure's boxes again only when something they are tested against
// changed. Each case changes something around a watcher on slot 6 that does not move itself (its
// reach box covers slots 10 to 12; a figure stands on 11), then puts it back: its lists follow.
struct StandingFiguresAnswerWhatChanged;
struct WhatChanges {
  const char* name;
  // Lifts a thing out of the watcher's boxes (true) or puts it back (false).
  void (*lift)(StandingFiguresAnswerWhatChanged& court, bool away);
  // What the watcher's lists lose while it is away: a slot under it or ahead (-1: none), the
  // figure ahead.
  int feetLose, gridsLose;
  bool playersLose;
};

void PrintTo(const WhatChanges& change, std::ostream* out) { *out << change.name; }

struct StandingFiguresAnswerWhatChanged : StandingFigures,
                                          ::testing::WithParamInterface<WhatChanges> {
  Basketballer* watcher = nullptr;
  Basketballer* ahead = nullptr;
  static void raise(engine::Transform& t, bool away) {
    t.setPosition(t.position() + engine::vec3(0, away ? 20.0f : -20.0f, 0));
  }
  static engine::Transform& rootOf(Basketballer& figure) { return *figure.transform().parent(); }
  static Lists without(Lists l, const GridObject* feet, const GridObject* grid,
                       const Basketballer* player) {
    std::erase(l.feet, feet);
    std::erase(l.grids, grid);
    std::erase(l.players, player);
    return l;
  }
};

const WhatChanges kChanges[] = {
    {"AFigureAheadMoves",
     [](StandingFiguresAnswerWhatChanged& c, bool away) { c.raise(c.rootOf(*c.ahead), away); }, -1,
     -1, true},
    {"ASlotAheadMoves",
     [](StandingFiguresAnswerWhatChanged& c, bool away) { c.raise(c.slot(12).transform(), away); },
     -1, 12, false},
    {"TheSlotUnderItMoves",
     [](StandingFiguresAnswerWhatChanged& c, bool away) { c.raise(c.slot(6).transform(), away); },
     6, -1, false},
    // The watcher answers nothing while hidden; shown again, its first answer sees the change.
    {"AFigureAheadMovesWhileTheWatcherIsHidden",
     [](StandingFiguresAnswerWhatChanged& c, bool away) {
       engine::Object& watcher = c.rootOf(*c.watcher).object();
       watcher.setActive(false);
       c.frames(2);
       c.raise(c.rootOf(*c.ahead), away);
       c.frames(2);
       watcher.setActive(true);
     },
     -1, -1, true},
};

TEST_P(StandingFiguresAnswerWhatChanged, AndTheirListsFollow) {
  storeCourt({{6, 1}, {11, 2}});
  watcher = figureOn(6);
  ahead = figureOn(11);
  ASSERT_TRUE(stands(*watcher));
  ASSERT_TRUE(stands(*ahead));
  auto sorted = [](Lists l) {
    std::sort(l.grids.begin(), l.grids.end());
    return l;
  };
  const Lists before = sorted(listsOf(*watcher));
  ASSERT_EQ(before.feet, std::vector<const GridObject*>{&slot(6)});
  ASSERT_EQ(before.grids.size(), 3u);
  ASSERT_EQ(before.players, std::vector<const Basketballer*>{ahead});
  const engine::vec3 at = watcher->transform().position();

  const WhatChanges& change = GetParam();
  change.lift(*this, true);
  frames(3);
  auto slotOrNone = [&](int i) { return i < 0 ? nullptr : &slot(size_t(i)); };
  EXPECT_EQ(sorted(listsOf(*watcher)),
            without(before, slotOrNone(change.feetLose), slotOrNone(change.gridsLose),
                    change.playersLose ? ahead : nullptr));
  change.lift(*this, false);
  frames(3);
  EXPECT_EQ(sorted(listsOf(*watcher)), before);
  EXPECT_EQ(watcher->transform().position(), at);
  EXPECT_TRUE(stands(*watcher));
}

INSTANTIATE_TEST_SUITE_P(Cases, StandingFiguresAnswerWhatChanged, ::testing::ValuesIn(kChanges),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game::test
