// Costs of the tween runner: a frame with many running tweens, starting many, and the heap
// allocations of a steady frame (the goal is none once the pool has grown).
#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/tween/Tweens.h"

namespace {

// A mix like the court's: moves and scales of figures and balls, turns, and fills and fades
// written through a pointer.
void startMix(engine::Tweens& tweens, std::vector<engine::Object*>& objects,
              std::vector<float>& values) {
  for (size_t i = 0; i < objects.size(); ++i) {
    engine::Transform& t = objects[i]->transform();
    switch (i % 4) {
      case 0: tweens.move(t, engine::vec3(float(i), 1, 2), 1000); break;
      case 1: tweens.scale(t, 2, 1000).setEase(engine::Ease::OutBack); break;
      case 2: tweens.rotate(t, engine::vec3(0, 90, 0), 1000); break;
      case 3: tweens.floatTo(values[i], 1, 1000); break;
    }
  }
}

void BM_TweenFrame(benchmark::State& state) {
  engine::Engine e{engine::EngineOptions{}};
  const size_t count = size_t(state.range(0));
  std::vector<engine::Object*> objects;
  std::vector<float> values(count);
  for (size_t i = 0; i < count; ++i) objects.push_back(&e.scene().createObject("Obj"));
  startMix(e.tweens(), objects, values);
  e.runFrame(engine::kHeadlessFrame);
  long long before = bench::allocations.load();
  long long frames = 0;
  for (auto _ : state) {
    // The clock and the tween phase of a frame, without the rest of the engine's frame.
    e.time().beginFrame(engine::kHeadlessFrame);
    e.tweens().update();
    ++frames;
  }
  state.counters["allocs_per_frame"] = double(bench::allocations.load() - before) / double(frames);
  state.SetItemsProcessed(state.iterations() * int64_t(count));
  state.SetLabel("the tween phase of one frame with this many running tweens");
}
BENCHMARK(BM_TweenFrame)->Arg(10'000)->Arg(50'000)->Unit(benchmark::kMicrosecond);

void BM_StartTweens(benchmark::State& state) {
  engine::Engine e{engine::EngineOptions{}};
  const size_t count = size_t(state.range(0));
  std::vector<engine::Object*> objects;
  std::vector<float> values(count);
  for (size_t i = 0; i < count; ++i) objects.push_back(&e.scene().createObject("Obj"));
  for (auto _ : state) {
    startMix(e.tweens(), objects, values);
    state.PauseTiming();
    e.tweens().killAll();
    e.runFrame(engine::kHeadlessFrame);  // frees the slots for the next round
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * int64_t(count));
  state.SetLabel("starting this many tweens into a grown pool");
}
BENCHMARK(BM_StartTweens)->Arg(10'000)->Unit(benchmark::kMicrosecond);

}  // namespace
