// The figure's conditions read their flag or link, a destroyed after-player reads as none in the
// same frame, the dunk flag is one for all, and the shipped transition table meets what the code
// asks of it.
#include <gtest/gtest.h>

#include <set>

#include "game/behaviours/PlayerConditions.h"
#include "game/court/CourtFixture.h"
#include "game/economy/DunkControl.h"
#include "game/statemachine/State.h"
#include "game/statemachine/StateSO.h"

namespace game::test {
namespace {

struct PlayerConditionsTest : CourtFixture {
  std::vector<Basketballer*> row;
  DunkControl* dunk = nullptr;

  void loadRow(int count) {
    load([&](Scene& s) {
      dunk = &s.createObject("Dunk").addComponent<DunkControl>();
      for (int i = 0; i < count; ++i)
        row.push_back(&place(s, slot(s, {5.0f * float(i), 0, 0}, Area::area2)));
    });
    frame();
  }
  // The machine's own condition object for the asset, made as the graph build makes them.
  std::unique_ptr<Condition> condition(Basketballer& b, const std::string& asset) {
    auto made = assets->get<StateConditionSO>(asset).CreateCondition();
    made->Awake(*b.getComponent<StateMachine>());
    return made;
  }
};

TEST_F(PlayerConditionsTest, EachConditionReadsItsOwnFlag) {
  loadRow(1);
  Basketballer& b = *row[0];
  Conditions& f = *b.conditions;
  struct Case {
    const char* asset;
    bool* flag;
  };
  for (Case c : {Case{"DefaultIdleWaitCondition", &f.defIdleWait},
                 Case{"FallDownOverCondition", &f.isFallDownOver},
                 Case{"HaveABallCondition", &f.haveABall}, Case{"IsHoldedCondition", &f.isHolded},
                 Case{"IsPassTakenCondition", &f.isPassTaken},
                 Case{"IsTouchingByPlayerCondition", &f.isTouchingByPlayer},
                 Case{"PassFailedCondition", &f.passFailed},
                 Case{"WaitForPassOrShootCondition", &f.waitForPassOrShoot},
                 Case{"IsFirstPlayerCondition", &b.isFirstPlayer},
                 Case{"IsDunkActiveCondition", &dunk->isDunkActive}}) {
    auto cond = condition(b, c.asset);
    *c.flag = false;
    EXPECT_FALSE(cond->Statement()) << c.asset;
    *c.flag = true;
    EXPECT_TRUE(cond->Statement()) << c.asset;
    *c.flag = false;
  }
}

TEST_F(PlayerConditionsTest, ADestroyedLinkReadsAsNoneInTheSameFrame) {
  loadRow(3);
  Basketballer &a = *row[0], &b = *row[1], &c = *row[2];
  auto after = condition(a, "AfterConnectCondition");
  auto before = condition(b, "BeforeConnectCondition");
  a.afterPlayer = b;
  b.beforePlayer = a;
  EXPECT_TRUE(after->Statement());
  EXPECT_TRUE(before->Statement());
  b.DestroyPlayer();
  a.DestroyPlayer();
  EXPECT_FALSE(after->Statement());
  EXPECT_FALSE(before->Statement());
  (void)c;
}

TEST_F(PlayerConditionsTest, EveryFigureSeesTheSameDunkFlag) {
  loadRow(2);
  auto first = condition(*row[0], "IsDunkActiveCondition");
  auto second = condition(*row[1], "IsDunkActiveCondition");
  dunk->isDunkActive = true;
  EXPECT_TRUE(first->Statement() && second->Statement());
  // Without a dunk controller in the scene no dunk is running.
  engine.scene().destroy(dunk->object());
  frame();
  EXPECT_FALSE(first->Statement() || second->Statement());
}

TEST_F(PlayerConditionsTest, AFigureWithoutItsFlagRecordFailsTheBuild) {
  load([&](Scene& s) {
    Object& bare = s.createObject("Bare");
    bare.addComponent<StateMachine>(table);
  });
  EXPECT_EQ(engine.scene().findFirst<StateMachine>()->currentState(), nullptr);
}

TEST(FigureTransitions, TheShippedTableMeetsWhatTheCodeAsks) {
  auto db = loadGameAssets(COURTLINE_ASSETS_DIR);
  const auto& table = db->get<TransitionTableSO>("FigureTransitions");
  ASSERT_FALSE(table._transitions.empty());
  EXPECT_EQ(table._transitions.front().FromState->name(), "Idle");
  std::set<std::string> states;
  auto rowsFrom = [&](const std::string& from, const std::string& to) {
    std::vector<const TransitionTableSO::TransitionItem*> rows;
    for (const auto& row : table._transitions)
      if (row.FromState->name() == from && row.ToState->name() == to) rows.push_back(&row);
    return rows;
  };
  auto only = [](const TransitionTableSO::TransitionItem* row, const std::string& condition,
                 TransitionTableSO::Result expected) {
    return row->Conditions.size() == 1 && row->Conditions[0].Condition->name() == condition &&
           row->Conditions[0].ExpectedResult == expected;
  };
  using R = TransitionTableSO::Result;
  for (const auto& row : table._transitions) {
    states.insert(row.FromState->name());
    states.insert(row.ToState->name());
  }
  // The idle and drag states, and the catch, hold, pass and shoot states.
  for (const char* s : {"Idle", "HoldByPlayer", "GetPass", "IdleWithBall", "Pass", "Shoot"})
    EXPECT_TRUE(states.contains(s)) << s;
  // A press takes a figure into the drag from every state but the drag; the release ends it.
  for (const char* s : {"Idle", "GetPass", "IdleWithBall", "Pass", "Shoot"}) {
    auto rows = rowsFrom(s, "HoldByPlayer");
    ASSERT_EQ(rows.size(), 1u) << s;
    EXPECT_TRUE(only(rows[0], "IsTouchingByPlayerCondition", R::True)) << s;
  }
  auto release = rowsFrom("HoldByPlayer", "Idle");
  ASSERT_EQ(release.size(), 1u);
  EXPECT_TRUE(only(release[0], "IsTouchingByPlayerCondition", R::False));
  // A ball starts the catch; a ball in hand ends it.
  ASSERT_EQ(rowsFrom("Idle", "GetPass").size(), 1u);
  EXPECT_TRUE(only(rowsFrom("Idle", "GetPass")[0], "HaveABallCondition", R::True));
  ASSERT_EQ(rowsFrom("GetPass", "IdleWithBall").size(), 1u);
  EXPECT_TRUE(only(rowsFrom("GetPass", "IdleWithBall")[0], "IsPassTakenCondition", R::True));
  // From the hold: pass with an after-player, shoot without, both once the wait is over.
  for (auto [to, expected] : {std::pair{"Pass", R::True}, std::pair{"Shoot", R::False}}) {
    auto rows = rowsFrom("IdleWithBall", to);
    ASSERT_EQ(rows.size(), 1u) << to;
    const auto& c = rows[0]->Conditions;
    ASSERT_EQ(c.size(), 2u);
    EXPECT_EQ(c[0].Condition->name(), "WaitForPassOrShootCondition");
    EXPECT_EQ(c[0].Operator, TransitionTableSO::Operator::And);
    EXPECT_EQ(c[1].Condition->name(), "AfterConnectCondition");
    EXPECT_EQ(c[1].ExpectedResult, expected);
  }
  // Back to idle after a pass, a shot, or a broken chain; and from every ball state as soon as
  // the figure has no ball (an And group of the row that is just "no ball").
  auto firesWithoutBall = [](const TransitionTableSO::TransitionItem& row) {
    size_t start = 0;
    for (size_t i = 0; i < row.Conditions.size(); ++i)
      if (row.Conditions[i].Operator == TransitionTableSO::Operator::Or ||
          i + 1 == row.Conditions.size()) {
        const auto& c = row.Conditions[start];
        if (i == start && c.Condition->name() == "HaveABallCondition" &&
            c.ExpectedResult == R::False)
          return true;
        start = i + 1;
      }
    return false;
  };
  for (const char* s : {"GetPass", "IdleWithBall", "Pass", "Shoot"}) {
    auto rows = rowsFrom(s, "Idle");
    ASSERT_EQ(rows.size(), 1u) << s;
    EXPECT_TRUE(firesWithoutBall(*rows[0])) << s;
  }
}

}  // namespace
}  // namespace game::test
