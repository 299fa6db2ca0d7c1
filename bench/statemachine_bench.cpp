// The figure's state machine per frame: cost per machine for a 6-state, 10-row table like a
// figure's, and heap allocations in the steady-state step (the goal is none).
#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "game/statemachine/StateActionSO.h"
#include "game/statemachine/StateConditionSO.h"
#include "game/statemachine/StateMachine.h"
#include "game/statemachine/StateSO.h"
#include "game/statemachine/TransitionTableSO.h"

namespace {

// Each component a condition reads through its cached look-up, as the figure's conditions do.
struct Flags : engine::Component {
  unsigned frame = 0;
};
struct Tick : game::StateAction {
  Flags* flags = nullptr;
  void Awake(game::StateMachine& m) override { flags = &m.GetComponent<Flags>(); }
  void OnUpdate() override { ++flags->frame; }
};
// True every `period` frames, staggered by `phase`, so the machine walks its graph.
struct Periodic : game::Condition {
  game::StateMachine* machine = nullptr;
  unsigned period = 1, phase = 0;
  void Awake(game::StateMachine& m) override { machine = &m; }
  bool Statement() override {
    Flags* flags = nullptr;
    machine->TryGetComponent(flags);
    return (flags->frame + phase) % period == 0;
  }
};
struct TickSO : game::StateActionSOOf<Tick> {};
struct PeriodicSO : game::StateConditionSO {
  unsigned period = 1, phase = 0;
  std::unique_ptr<game::Condition> CreateCondition() const override {
    auto c = std::make_unique<Periodic>();
    c->period = period;
    c->phase = phase;
    return c;
  }
};

// Six states and ten rows, with And and Or groups, in the shape of a figure's table.
struct FigureTable {
  std::vector<std::unique_ptr<game::StateSO>> states;
  std::vector<std::unique_ptr<PeriodicSO>> conditions;
  TickSO tick;
  game::TransitionTableSO table;

  FigureTable() {
    using T = game::TransitionTableSO;
    tick.setName("Tick");
    table.setName("Figure");
    for (int i = 0; i < 6; ++i) {
      states.push_back(std::make_unique<game::StateSO>());
      states.back()->setName("S" + std::to_string(i));
      states.back()->_actions = {&tick};
    }
    for (unsigned i = 0; i < 8; ++i) {
      conditions.push_back(std::make_unique<PeriodicSO>());
      conditions.back()->setName("C" + std::to_string(i));
      conditions.back()->period = 3 + i;
      conditions.back()->phase = i;
    }
    auto use = [&](int c, T::Operator op, T::Result r = T::Result::True) {
      return T::ConditionUsage{r, conditions[size_t(c)].get(), op};
    };
    auto row = [&](int from, int to, std::vector<T::ConditionUsage> usages) {
      table._transitions.push_back({states[size_t(from)].get(), states[size_t(to)].get(), usages});
    };
    const auto And = T::Operator::And, Or = T::Operator::Or;
    row(0, 1, {use(0, And), use(1, Or), use(2, And)});
    row(0, 5, {use(7, And)});
    row(1, 2, {use(3, And), use(0, And, T::Result::False)});
    row(1, 5, {use(7, And)});
    row(2, 3, {use(4, Or), use(5, And)});
    row(2, 5, {use(7, And)});
    row(3, 4, {use(6, And)});
    row(3, 0, {use(1, And), use(2, And, T::Result::False)});
    row(4, 0, {use(3, Or), use(5, And)});
    row(5, 0, {use(6, And, T::Result::False)});
  }
};

void BM_StateMachineFrameStep(benchmark::State& state) {
  const int count = int(state.range(0));
  FigureTable figure;
  engine::Engine e{engine::EngineOptions{}};
  std::vector<game::StateMachine*> machines;
  e.scene().load([&](engine::Scene& s) {
    for (int i = 0; i < count; ++i) {
      engine::Object& o = s.createObject("Figure");
      o.addComponent<Flags>();
      machines.push_back(&o.addComponent<game::StateMachine>(&figure.table));
    }
  });
  for (int i = 0; i < 30; ++i) e.runFrame(engine::kHeadlessFrame);  // caches warm, graph walked

  const long long before = bench::allocations.load();
  for (auto _ : state) e.scene().runUpdates();
  state.counters["allocs_per_frame"] =
      double(bench::allocations.load() - before) / double(std::max<int64_t>(1, state.iterations()));
  state.SetItemsProcessed(state.iterations() * count);
  state.SetLabel("per item = one machine's frame step");
}
BENCHMARK(BM_StateMachineFrameStep)->Arg(1)->Arg(100)->Arg(1000);

}  // namespace
