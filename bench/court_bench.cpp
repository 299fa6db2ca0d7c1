// The court in play with the shipped content: every slot holds a figure, stored as a long session
// leaves it and rebuilt by the slots on the next start. The 5 x 6 court stands in five lines of
// six (one from each start slot to the hoop); balls fly, tweens run, earn texts float and the dunk
// meter fills. Each frame is one whole headless frame: everything but drawing, the physics steps
// included. Reported per frame: the median and the spread of the frame's time, the cost per
// figure, the heap allocations of the measured frames, and how much faster than real time the
// play runs.
//
// The stress court widens the field to 80 columns of six rows (480 figures, 80 lines) with more
// slots of the shipped kind; it is built here and never shipped.
#include <benchmark/benchmark.h>
#include <valgrind/callgrind.h>

#include "bench/AllocationCounter.h"
#include "bench/StoredCourt.h"
#include "tests/support/TempDir.h"

#include <algorithm>
#include <ctime>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/persist/PrefStore.h"
#include "engine/physics/Collider.h"
#include "game/Game.h"
#include "game/assets/GameAssets.h"
#include "game/content/CourtBuilder.h"
#include "game/content/CourtLayout.h"
#include "game/court/Ball.h"
#include "game/court/Basketballer.h"
#include "game/court/GameControl.h"
#include "game/court/GridObject.h"
#include "game/court/GridSO.h"
#include "game/court/GridSystem.h"

namespace {

using game::court::kRows;
using game::court::kSlotSpacing;

using engine::test::TempDir;

// A court of `columns` x 6 slots, each with a figure of a mixed level.
struct FullCourt {
  TempDir data;
  std::unique_ptr<game::Game> game;

  explicit FullCourt(int columns) {
    const engine::EngineOptions options{
        .dataDir = data.path(), .assetsDir = COURTLINE_ASSETS_DIR, .seed = 7, .headless = true};
    bench::storeFullCourt(options);
    game = std::make_unique<game::Game>(options);
    if (columns > game::court::kColumns) widen(columns);
    for (int i = 0; i < 240; ++i) game->frame();  // the figures land, the lines settle, balls fly
    // A court that did not come back whole would measure an emptier, cheaper frame.
    if (figures() != kRows * columns) throw std::runtime_error("the stored court came back short");
  }

  // More slots of the shipped kind, then the field's children in row order of the wider field,
  // before the first frame lays them out and rebuilds their figures.
  void widen(int columns) {
    engine::Scene& scene = game->engine().scene();
    engine::Object* points = scene.findObject("Grids", true);
    engine::Object* field = scene.findObject("GridSystem", true);
    engine::Object* floor = scene.findObject("CourtFloor", true);
    if (!points || !field || !floor) throw std::runtime_error("no field to widen");
    const auto& colours = game->assets().get<game::GridSO>(game::kGridAsset);
    engine::Transform& list = points->transform();
    std::vector<engine::Transform*> shipped;
    for (int i = 0; i < list.childCount(); ++i) shipped.push_back(&list.child(i));
    std::vector<engine::Transform*> ordered;
    engine::PrefStore& prefs = game->engine().prefs();
    for (int row = 0; row < kRows; ++row)
      for (int column = 0; column < columns; ++column) {
        if (column < game::court::kColumns) {
          ordered.push_back(shipped.at(size_t(row * game::court::kColumns + column)));
          continue;
        }
        game::GridObject& slot = game::buildSlot(*points, colours, row, column);
        prefs.setInt(slot.key(), bench::courtLevelAt(row, column));
        ordered.push_back(&slot.transform());
      }
    for (engine::Transform* t : ordered) t->setParent(nullptr, false);
    for (engine::Transform* t : ordered) t->setParent(&list, false);
    field->getComponent<game::GridSystem>()->courtLenght.x = kSlotSpacing * float(columns);
    // The figures drop onto the floor: it grows with the field.
    auto* ground = floor->getComponent<engine::Collider>();
    ground->setSize(ground->size() + engine::vec3(kSlotSpacing * float(columns), 0, 0));
  }

  const game::GameControl& control() const {
    return *game::GameControl::Instance(game->engine().scene());
  }
  int figures() const { return int(control().players().size()); }
  int lines() const {
    int n = 0;
    for (const auto& p : control().players())
      if (p && p->isFirstPlayer && p->isLineActive && p->afterPlayer) ++n;
    return n;
  }
};

// Frames whose instructions callgrind counts when bench/figures/instructions.sh runs the bench
// under it (the same first frames of every run; outside valgrind the requests do nothing).
constexpr int kCountedFrames = 300;

// The time this thread has run, so that other work on a shared machine does not count.
double threadMicros() {
  timespec t{};
  ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e6 + double(t.tv_nsec) * 1e-3;
}

// Runs the frames and reports the median and spread of their processor time, per figure too.
void measure(benchmark::State& state, FullCourt& court, const char* name) {
  std::vector<double> micros;
  micros.reserve(size_t(state.max_iterations));
  long long balls = 0;
  engine::Scene& scene = court.game->engine().scene();
  auto countBalls = [&] { scene.forEach<game::Ball>([&](game::Ball&) { ++balls; }); };
  countBalls();  // the look-up's index is built before the count starts
  balls = 0;
  const long long before = bench::allocations.load();
  int frame = 0;
  CALLGRIND_START_INSTRUMENTATION;
  for (auto _ : state) {
    const double start = threadMicros();
    const bool counted = frame++ < kCountedFrames;
    if (counted) CALLGRIND_TOGGLE_COLLECT;
    court.game->frame();
    if (counted) CALLGRIND_TOGGLE_COLLECT;
    if (frame == kCountedFrames) {
      CALLGRIND_STOP_INSTRUMENTATION;
      CALLGRIND_DUMP_STATS_AT(name);
    }
    const double us = threadMicros() - start;
    state.SetIterationTime(us * 1e-6);
    if (micros.size() < micros.capacity()) micros.push_back(us);
    countBalls();
  }
  const long long allocations = bench::allocations.load() - before;
  std::sort(micros.begin(), micros.end());
  auto at = [&](double q) { return micros.at(size_t(q * double(micros.size() - 1))); };
  double total = 0;
  for (double us : micros) total += us;
  const double frames = double(micros.size());
  const int figures = court.figures();
  state.counters["median_us"] = at(0.5);
  state.counters["p10_us"] = at(0.1);
  state.counters["p90_us"] = at(0.9);
  state.counters["p99_us"] = at(0.99);
  state.counters["max_us"] = micros.back();
  state.counters["median_us_per_figure"] = at(0.5) / double(figures);
  state.counters["allocs_per_frame"] = double(allocations) / frames;
  state.counters["realtime_x"] = (1e6 / 60.0) / (total / frames);
  state.counters["figures"] = figures;
  state.counters["lines"] = court.lines();
  state.counters["balls"] = double(balls) / frames;
  state.SetLabel("per iteration = one whole headless frame in play");
}

void BM_FullCourtFrame(benchmark::State& state) {
  FullCourt court(game::court::kColumns);
  measure(state, court, "full");
}
// Two minutes of play, the same frames on every run.
BENCHMARK(BM_FullCourtFrame)->Iterations(7200)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_StressCourtFrame(benchmark::State& state) {
  FullCourt court(80);
  measure(state, court, "stress");
}
BENCHMARK(BM_StressCourtFrame)->Iterations(1200)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The full court's update phases alone (the controller, figures, finders, state machines and
// slots, with the figures' rigs and badges), without physics, routines and tweens.
void BM_FullCourtUpdates(benchmark::State& state) {
  FullCourt court(game::court::kColumns);
  engine::Scene& scene = court.game->engine().scene();
  const long long before = bench::allocations.load();
  long long frames = 0;
  for (auto _ : state) {
    scene.runUpdates();
    scene.runLateUpdates();
    ++frames;
  }
  state.counters["allocs_per_frame"] =
      double(bench::allocations.load() - before) / double(frames);
  state.SetLabel("updates and late updates of the scene");
}
BENCHMARK(BM_FullCourtUpdates)->Unit(benchmark::kMicrosecond);

}  // namespace
