// The state machine: graph build from a table, the frame step, the And/Or groups, the statement
// cache and the build errors. Actions and conditions here record into one log.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "game/statemachine/StateActionSO.h"
#include "game/statemachine/StateConditionSO.h"
#include "game/statemachine/StateMachine.h"
#include "game/statemachine/StateSO.h"
#include "game/statemachine/TransitionTableSO.h"

using namespace game;
using Table = TransitionTableSO;

namespace {

// Builds state graphs from transition rows made in code and checks them through one shared
// journal. Each fake action appends its name and the hook that ran, each fake condition appends
// its name with a question mark and answers from the truth map. The fixture owns the assets and
// the table, machine() loads a scene with a StateMachine on that table, frame() steps the engine
// and take() hands out the records since the last take. Rows and action lists must be in place
// before machine(), because the graph is built there and not read again per frame.
std::vector<std::string> journal;
// Read with operator[], so a condition that a test never set yields false.
std::map<std::string, bool> truth;  // what each condition asset's statement yields now

struct LogAction : StateAction {
  std::string name() const { return OriginSO()->name(); }
  void Awake(StateMachine&) override { journal.push_back(name() + ".Awake"); }
  void OnStateEnter() override { journal.push_back(name() + ".Enter"); }
  void OnStateExit() override { journal.push_back(name() + ".Exit"); }
  void OnUpdate() override { journal.push_back(name() + ".Update"); }
};
struct LogCondition : Condition {
  std::string name() const;
  void Awake(StateMachine&) override { journal.push_back(name() + ".Awake"); }
  bool Statement() override {
    // Recorded before the answer is given, so the journal shows real evaluations: a result served
    // from the statement cache leaves no record.
    journal.push_back(name() + "?");
    return truth[name()];
  }
};
struct ActionSO : StateActionSOOf<LogAction> {};
struct ConditionSO : StateConditionSOOf<LogCondition> {};
std::string LogCondition::name() const { return OriginSO()->name(); }

struct Marker : engine::Component {};
// Asks for a component that the test's object lacks, so its Awake throws in the middle of the
// graph build.
struct NeedsMarker : StateAction {
  void Awake(StateMachine& machine) override { machine.GetComponent<Marker>(); }
  void OnUpdate() override {}
};
struct NeedsMarkerSO : StateActionSOOf<NeedsMarker> {};

template <class T>
std::unique_ptr<T> named(const std::string& name) {
  auto asset = std::make_unique<T>();
  asset->setName(name);
  return asset;
}

// Assets made in code, as the loader would make them, and a scene with machines on them.
struct StateMachineTest : ::testing::Test {
  engine::Engine engine{engine::EngineOptions{}};
  // Held by pointer so that the references handed out and the raw pointers stored in rows and
  // action lists stay valid while the maps grow.
  std::map<std::string, std::unique_ptr<StateSO>> states;
  std::map<std::string, std::unique_ptr<ActionSO>> actions;
  std::map<std::string, std::unique_ptr<ConditionSO>> conditions;
  Table table;

  // The journal and the truth map are globals that outlive a test, so each test starts by emptying
  // them. The table's name is what the error messages quote.
  StateMachineTest() {
    journal.clear();
    truth.clear();
    table.setName("Figure");
  }
  // Makes the asset on first use and returns the same one afterwards, so two rows that name "Idle"
  // share one StateSO. Tests may index the states map directly only after row() or state() has
  // made the entry; before that it holds null.
  StateSO& state(const std::string& name) {
    auto& s = states[name];
    if (!s) s = named<StateSO>(name);
    return *s;
  }
  ActionSO& action(const std::string& name) {
    auto& a = actions[name];
    if (!a) a = named<ActionSO>(name);
    return *a;
  }
  ConditionSO& condition(const std::string& name) {
    auto& c = conditions[name];
    if (!c) c = named<ConditionSO>(name);
    return *c;
  }
  // "A", "!A" (expected false), joined by "&" / "|" tokens: {"A", "&", "!B", "|", "C"}.
  std::vector<Table::ConditionUsage> usages(const std::vector<std::string>& tokens) {
    std::vector<Table::ConditionUsage> out;
    for (const std::string& t : tokens) {
      if (t == "&" || t == "|") {
        // An operator belongs to the usage before it, so a token list must not begin with one:
        // back() on an empty vector is undefined.
        out.back().Operator = t == "&" ? Table::Operator::And : Table::Operator::Or;
        continue;
      }
      const bool negated = t[0] == '!';
      // And is only the starting value, overwritten when an operator token follows. {"A", "&",
      // "!B", "|", "C"} gives A True And, B False Or, C True And.
      out.push_back({negated ? Table::Result::False : Table::Result::True,
                     &condition(negated ? t.substr(1) : t), Table::Operator::And});
    }
    return out;
  }
  void row(const std::string& from, const std::string& to, std::vector<std::string> tokens = {}) {
    table._transitions.push_back({&state(from), &state(to), usages(tokens)});
  }
  // On return the build is over: Awake records are already in the journal, while Enter records
  // come with the first frame. Loading replaces the previous scene, so a machine from an earlier
  // call no longer logs and its reference must not be used.
  StateMachine& machine() {
    StateMachine* made = nullptr;
    engine.scene().load([&](engine::Scene& s) {
      made = &s.createObject("Figure").addComponent<StateMachine>(&table);
    });
    return *made;
  }
  void frame() { engine.runFrame(engine::kHeadlessFrame); }
  // Empties the journal as it returns it; called without using the result, it just drops what was
  // recorded so far.
  std::vector<std::string> take() { return std::exchange(journal, {}); }
};

using Log = std::vector<std::string>;

}  // namespace

TEST_F(StateMachineTest, ConditionUsagesBecomeAndGroupsJoinedByOr) {
  struct Case {
    std::vector<std::string> tokens;
    std::vector<int> groups;
  };
  // An Or closes the current group and an And extends it. For A | B & C & D the Or after A ends a
  // group of 1, and the Ands after B and C keep the rest together as 3.
  const Case cases[] = {
      {{}, {}},
      {{"A"}, {1}},
      {{"A", "|", "B"}, {1, 1}},
      {{"A", "&", "B", "|", "C", "&", "D"}, {2, 2}},
      {{"A", "|", "B", "&", "C", "&", "D"}, {1, 3}},
      {{"A", "&", "B", "&", "C", "|"}, {3}},  // the last usage's operator is ignored
  };
  // The table is still empty, so this machine has no graph and serves only as the argument for the
  // direct calls below.
  StateMachine& m = machine();
  for (const Case& c : cases) {
    CreatedInstances created;
    std::vector<StateCondition> conds;
    std::vector<int> groups;
    Table::ProcessConditionUsages(m, usages(c.tokens), created, conds, groups);
    EXPECT_EQ(groups, c.groups);
    // Operators produce no condition of their own: A | B & C & D has 7 tokens, 3 of them
    // operators, so 4 conditions.
    EXPECT_EQ(conds.size(),
              c.tokens.size() - std::count_if(c.tokens.begin(), c.tokens.end(),
                                              [](auto& t) { return t == "&" || t == "|"; }));
  }
}

// The worked examples: which statements are evaluated, and whether the transition is met.
TEST_F(StateMachineTest, AndShortCircuitsInsideAGroupButEveryGroupIsEvaluated) {
  struct Case {
    std::vector<std::string> tokens;
    std::map<std::string, bool> values;
    Log evaluated;
    bool fires;
  };
  // In the first case A is false, so B is skipped, yet C opens another group and is still asked.
  // In the third, A and B already meet the first group, but C is asked all the same; it is absent
  // from the values, hence false, and D is skipped.
  const Case cases[] = {
      {{"A", "&", "B", "|", "C", "&", "D"}, {{"A", false}, {"C", false}}, {"A?", "C?"}, false},
      {{"A", "&", "B", "|", "C", "&", "D"},
       {{"A", false}, {"C", true}, {"D", true}},
       {"A?", "C?", "D?"},
       true},
      {{"A", "&", "B", "|", "C", "&", "D"}, {{"A", true}, {"B", true}}, {"A?", "B?", "C?"}, true},
      {{"A", "|", "B", "&", "C", "&", "D"}, {{"A", true}, {"B", false}}, {"A?", "B?"}, true},
      {{"!A", "&", "B"}, {{"A", false}, {"B", true}}, {"A?", "B?"}, true},
      {{"!A", "&", "B"}, {{"A", true}, {"B", true}}, {"A?"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.tokens));
    // The row has to be replaced before machine(), which builds a new graph from it.
    table._transitions.clear();
    row("Idle", "Next", c.tokens);
    StateMachine& m = machine();
    // Drops the Awake records of the build. The states here have no actions, so the frame leaves
    // only condition records.
    take();
    truth = c.values;
    frame();
    EXPECT_EQ(take(), c.evaluated);
    EXPECT_EQ(m.currentStateName(), c.fires ? "Next" : "Idle");
  }
}

TEST_F(StateMachineTest, BuildAwakesEachAssetOnceInFirstUseOrderAndEntersBeforeTheFirstFrame) {
  row("Idle", "Catch", {"HaveBall", "&", "Near"});
  row("Catch", "Idle", {"!HaveBall"});
  row("Idle", "Hold", {"Touched"});
  states["Idle"]->_actions = {&action("Rest"), &action("Look")};
  states["Catch"]->_actions = {&action("Grab"), &action("Look")};
  states["Hold"]->_actions = {&action("Ragdoll")};
  StateMachine& m = machine();
  // Idle's actions come first. Its first row then makes the target Catch with its actions before
  // the row's own conditions, and its other row does the same for Hold. Look and HaveBall are used
  // twice but awake once, at their first use.
  EXPECT_EQ(take(), (Log{"Rest.Awake", "Look.Awake", "Grab.Awake", "HaveBall.Awake", "Near.Awake",
                         "Ragdoll.Awake", "Touched.Awake"}));
  ASSERT_NE(m.currentState(), nullptr);
  EXPECT_EQ(m.currentStateName(), "Idle");
  frame();
  // The initial state is entered inside the first frame, ahead of the transition checks. HaveBall
  // is false, so Near is not asked; Touched is false too, so Idle stays and updates.
  EXPECT_EQ(take(), (Log{"Rest.Enter", "Look.Enter", "HaveBall?", "Touched?", "Rest.Update",
                         "Look.Update"}));
}

TEST_F(StateMachineTest, OnTheFrameATransitionFiresOnlyTheNewStateUpdates) {
  row("Idle", "Catch", {"HaveBall"});
  row("Catch", "Idle", {"!HaveBall"});
  states["Idle"]->_actions = {&action("Rest")};
  states["Catch"]->_actions = {&action("Grab")};
  StateMachine& m = machine();
  frame();
  take();
  truth["HaveBall"] = true;
  frame();
  // Check, exit, enter and update all happen in one frame, and Rest gets no update on the frame it
  // is left.
  EXPECT_EQ(take(), (Log{"HaveBall?", "Rest.Exit", "Grab.Enter", "Grab.Update"}));
  EXPECT_EQ(m.currentStateName(), "Catch");
  frame();  // the new state's transitions are first checked now
  // HaveBall is still true while the way back expects false, so the statement is evaluated but
  // Catch stays.
  EXPECT_EQ(take(), (Log{"HaveBall?", "Grab.Update"}));
}

TEST_F(StateMachineTest, SelfTransitionExitsAndReentersWithTransitionsBeforeActions) {
  row("Idle", "Idle", {"Again"});
  states["Idle"]->_actions = {&action("Rest")};
  // Conditions hear enter and exit through their transitions, first.
  struct Hooked : LogCondition {
    // LogCondition leaves the enter and exit hooks unrecorded, so the other tests' logs stay free
    // of them; only this condition reports them.
    void OnStateEnter() override { journal.push_back(name() + ".Enter"); }
    void OnStateExit() override { journal.push_back(name() + ".Exit"); }
  };
  struct HookedSO : StateConditionSOOf<Hooked> {};
  HookedSO again;
  again.setName("Again");
  // Swaps the asset that row() made for the hooked one, keeping the expected result True. It must
  // happen before machine() reads the table.
  table._transitions[0].Conditions[0].Condition = &again;
  machine();
  // Enters Idle while Again is still false, so that the log taken later starts with the
  // self-transition.
  frame();
  take();
  truth["Again"] = true;
  frame();
  EXPECT_EQ(take(),
            (Log{"Again?", "Again.Exit", "Rest.Exit", "Again.Enter", "Rest.Enter", "Rest.Update"}));
}

TEST_F(StateMachineTest, OneStatementPerFrameAndTheEarlierTransitionWins) {
  row("Idle", "A", {"Shared", "&", "First"});
  row("Idle", "B", {"Shared"});
  row("Idle", "C", {"Shared", "|", "Other"});
  StateMachine& m = machine();
  take();
  frame();
  // Shared is false, so the first row never gets to First and the second has nothing more to ask.
  // The third row's Or starts a new group, which is why Other is evaluated.
  EXPECT_EQ(take(), (Log{"Shared?", "Other?"})) << "B and C read Shared from the cache";
  frame();
  EXPECT_EQ(take(), (Log{"Shared?", "Other?"})) << "the cache does not outlive the frame";
  // Now all three rows would be met. The first wins, so Other, needed only by the third, is not
  // asked.
  truth = {{"Shared", true}, {"First", true}, {"Other", true}};
  frame();
  EXPECT_EQ(take(), (Log{"Shared?", "First?"})) << "nothing after the winner is evaluated";
  EXPECT_EQ(m.currentStateName(), "A");
}

TEST_F(StateMachineTest, RowWithoutConditionsNeverFiresAndATargetOnlyStateIsNeverLeft) {
  // Without conditions there is no group that could be met, so the row stays in the graph but
  // cannot fire.
  row("Idle", "Stuck");
  row("Idle", "Sink", {"Go"});
  StateMachine& m = machine();
  for (int i = 0; i < 3; ++i) frame();
  EXPECT_EQ(m.currentStateName(), "Idle");
  truth["Go"] = true;
  frame();
  EXPECT_EQ(m.currentStateName(), "Sink");
  EXPECT_TRUE(m.currentState()->transitions().empty());
  // Sink is no row's from-state and so has no transitions; whatever Go yields now, the machine
  // remains there.
  truth["Go"] = false;
  frame();
  EXPECT_EQ(m.currentStateName(), "Sink");
}

TEST_F(StateMachineTest, GraphSharesObjectsPerAssetWithinAMachineAndNothingBetweenMachines) {
  row("Idle", "Catch", {"Ball"});
  row("Hold", "Idle", {"Touch"});
  row("Catch", "Idle", {"!Ball", "|", "Touch"});
  row("Idle", "Hold", {"Touch"});  // split from Idle's first row
  states["Idle"]->_actions = {&action("Look")};
  states["Catch"]->_actions = {&action("Look")};

  engine::Engine& e = engine;
  StateMachine* first = nullptr;
  StateMachine* second = nullptr;
  // Both machines are made in one load, since a second load would replace the first machine's
  // scene.
  e.scene().load([&](engine::Scene& s) {
    first = &s.createObject("One").addComponent<StateMachine>(&table);
    second = &s.createObject("Two").addComponent<StateMachine>(&table);
  });
  State& idle = *first->currentState();
  EXPECT_EQ(&idle.originSO(), states["Idle"].get()) << "the first row's from-state";
  ASSERT_EQ(idle.transitions().size(), 2u);
  State& catchState = *idle.transitions()[0].targetState();
  EXPECT_EQ(catchState.name(), "Catch");
  EXPECT_EQ(idle.transitions()[1].targetState()->name(), "Hold");
  // Both states list the same Look asset, so they must hold the same runtime action; anything it
  // stores is shared between them.
  EXPECT_EQ(idle.actions()[0], catchState.actions()[0]) << "one Look action per machine";

  const auto& back = catchState.transitions().at(0).conditions();
  const auto& ball = idle.transitions()[0].conditions()[0];
  // The shared condition carries no expectation of its own. Each StateCondition adds its expected
  // result, here True on the way out and False on the way back.
  EXPECT_EQ(&back[0].condition(), &ball.condition()) << "one Ball condition per machine";
  EXPECT_TRUE(ball.expectedResult());
  EXPECT_FALSE(back[0].expectedResult());
  EXPECT_EQ(&back[1].condition(), &idle.transitions()[1].conditions()[0].condition());
  EXPECT_EQ(&catchState.transitions()[0].targetState()->originSO(), states["Idle"].get());
  // Idle and Catch point at each other, and the cycle closes on the very State object the machine
  // started in, not on a second Idle.
  EXPECT_EQ(catchState.transitions()[0].targetState(), &idle) << "a target made earlier is reused";

  EXPECT_NE(second->currentState(), first->currentState());
  EXPECT_NE(second->currentState()->actions()[0], idle.actions()[0]);
}

TEST_F(StateMachineTest, MalformedTablesRaiseTheirExactErrors) {
  StateMachine& m = machine();
  EXPECT_EQ(m.currentState(), nullptr) << "an empty table builds nothing";
  try {
    // Called directly so that the exception reaches the test; the same empty table went through
    // machine() without one.
    table.GetInitialState(m);
    FAIL();
  } catch (const InvalidOperationError& e) {
    EXPECT_STREQ(e.what(), "TransitionTable Figure is empty.");
  }

  struct Case {
    const StateSO* from;
    const StateSO* to;
    const char* param;
    const char* message;
  };
  const Case cases[] = {
      {nullptr, &state("Idle"), "Key", "TransitionTable: Figure"},
      {&state("Idle"), nullptr, "ToState", "TransitionTable: Figure, From State: Idle"},
  };
  for (const Case& c : cases) {
    table._transitions = {{c.from, c.to, {}}};
    try {
      table.GetInitialState(m);
      // Unlike FAIL, this does not return from the test, so the remaining case still runs.
      ADD_FAILURE() << c.message;
    } catch (const ArgumentNullError& e) {
      EXPECT_EQ(e.paramName(), c.param);
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

TEST_F(StateMachineTest, MissingComponentStopsTheBuildAndLeavesTheMachineIdle) {
  NeedsMarkerSO needs;
  needs.setName("NeedsMarker");
  StateSO& idle = state("Idle");
  idle._actions = {&needs};
  row("Idle", "Other", {"Go"});
  // The failed Awake does not escape from the load: the machine exists, but without a current
  // state.
  StateMachine& m = machine();
  EXPECT_EQ(m.currentState(), nullptr);
  // Would fire Idle's row if any part of the graph were still being run.
  truth["Go"] = true;
  frame();
  EXPECT_TRUE(take().empty()) << "a machine without a state does nothing";
  try {
    m.GetComponent<Marker>();
    FAIL();
  } catch (const InvalidOperationError& e) {
    EXPECT_STREQ(e.what(), "Marker not found in Figure.");
  }
  Marker& added = m.GetOrAddComponent<Marker>();
  EXPECT_EQ(&m.GetComponent<Marker>(), &added);
  Marker* found = nullptr;
  EXPECT_TRUE(m.TryGetComponent(found));
  EXPECT_EQ(found, &added);

  // A cached component destroyed since counts as none, and a new one is found again.
  engine.scene().destroy(added);
  frame();
  EXPECT_FALSE(m.TryGetComponent(found));
  // Added through the object and not through the machine, so the lookup must search again after
  // having found none.
  Marker& again = m.object().addComponent<Marker>();
  EXPECT_EQ(&m.GetComponent<Marker>(), &again);
}
