// Costs of the engine core's frame: component updates, routine resumption, and how many heap
// allocations a steady-state frame makes (the goal is none).
#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/core/Engine.h"

namespace {

// The update is a single increment, so timing many of these mostly shows what the engine spends on
// reaching each component.
struct Trivial : engine::Component {
  int counter = 0;
  void update() override { ++counter; }
};

struct Host : engine::Component {};

// Never finishes: it suspends at each NextFrame and loops, so a started routine stays waiting for
// as long as the benchmark runs frames.
engine::Routine waitForever() {
  for (;;) co_await engine::NextFrame{};
}

void BM_UpdateTrivialComponents(benchmark::State& state) {
  engine::Engine e{engine::EngineOptions{}};
  const int count = int(state.range(0));
  e.scene().load([&](engine::Scene& s) {
    for (int i = 0; i < count; ++i) s.createObject("Obj").addComponent<Trivial>();
  });
  // One whole frame runs untimed, keeping first-frame work out of the loop, which then times
  // runUpdates alone.
  e.runFrame(engine::kHeadlessFrame);
  for (auto _ : state) e.scene().runUpdates();
  // Scales the result to one component: 50 iterations over 10,000 components count as 500,000
  // items.
  state.SetItemsProcessed(state.iterations() * count);
  state.SetLabel("per item = one component's update");
}
BENCHMARK(BM_UpdateTrivialComponents)->Arg(10'000);

void BM_ResumeWaitingRoutines(benchmark::State& state) {
  engine::Engine e{engine::EngineOptions{}};
  const int count = int(state.range(0));
  Host* host = nullptr;
  e.scene().load([&](engine::Scene& s) { host = &s.createObject("Host").addComponent<Host>(); });
  for (int i = 0; i < count; ++i) host->startRoutine(waitForever());
  for (auto _ : state) e.runFrame(engine::kHeadlessFrame);
  state.SetItemsProcessed(state.iterations() * count);
  state.SetLabel("per item = one routine resumed (whole frame)");
}
BENCHMARK(BM_ResumeWaitingRoutines)->Arg(10'000);

void BM_SteadyFrameAllocations(benchmark::State& state) {
  engine::Engine e{engine::EngineOptions{}};
  Host* host = nullptr;
  e.scene().load([&](engine::Scene& s) {
    for (int i = 0; i < 1000; ++i) s.createObject("Obj").addComponent<Trivial>();
    host = &s.createObject("Host").addComponent<Host>();
  });
  for (int i = 0; i < 100; ++i) host->startRoutine(waitForever());
  // Ten frames go by before the baseline is read, so allocations made by set-up and the first
  // frames are not counted.
  for (int i = 0; i < 10; ++i) e.runFrame(engine::kHeadlessFrame);
  long long before = bench::allocations.load();
  long long frames = 0;
  for (auto _ : state) {
    e.runFrame(engine::kHeadlessFrame);
    ++frames;
  }
  // The counter is process-wide and not reset here, so only the difference counts: 30 more
  // allocations over 10 frames give 3.
  state.counters["allocs_per_frame"] = double(bench::allocations.load() - before) / double(frames);
}
BENCHMARK(BM_SteadyFrameAllocations);

}  // namespace
