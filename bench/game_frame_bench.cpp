// The real game frame: the shipped scene and assets, started the way the game starts, on the
// main menu and on the court's HUD after the first tap, with the pointer resting where the finger
// left it. Reports the cost of one whole frame and the heap allocations it makes (the goal is
// none).
#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "engine/input/Input.h"
#include "engine/ui/Ui.h"
#include "game/Game.h"
#include "tests/support/TempDir.h"

namespace {

// A fresh data directory per run, so every run starts as a first launch.
using FreshData = engine::test::TempDir;

struct RunningGame {
  FreshData data;
  game::Game game{engine::EngineOptions{.dataDir = data.path(), .assetsDir = COURTLINE_ASSETS_DIR}};
  engine::Engine& e = game.engine();

  void frames(int n) {
    for (int i = 0; i < n; ++i) game.frame();
  }
  // A finger's tap on the button, as the driver's `click` does it; the pointer stays there.
  void tap(const std::string& button) {
    const auto reach = e.ui().buttonReach(button);
    if (!reach || reach->covered) throw std::runtime_error("no button to tap: " + button);
    e.input().injectPointer(true, reach->center);
    frames(1);
    e.input().injectPointer(false, reach->center);
    frames(1);
  }
};

void measureFrames(benchmark::State& state, RunningGame& run) {
  const long long before = bench::allocations.load();
  long long frames = 0;
  for (auto _ : state) {
    run.game.frame();
    ++frames;
  }
  state.counters["allocs_per_frame"] =
      double(bench::allocations.load() - before) / double(std::max(frames, 1LL));
  state.SetLabel("per iteration = one whole frame");
}

void BM_GameFrame_Menu(benchmark::State& state) {
  RunningGame run;
  run.frames(120);
  measureFrames(state, run);
}
BENCHMARK(BM_GameFrame_Menu);

void BM_GameFrame_Hud(benchmark::State& state) {
  RunningGame run;
  run.frames(60);
  run.tap("TapToPlayButton");
  run.frames(300);  // the screen change and the first tweens settle
  measureFrames(state, run);
}
BENCHMARK(BM_GameFrame_Hud);

// A finger sliding over the court without pressing: the UI hit-tests again every frame.
void BM_GameFrame_HudPointerMoving(benchmark::State& state) {
  RunningGame run;
  run.frames(60);
  run.tap("TapToPlayButton");
  run.frames(300);
  const long long before = bench::allocations.load();
  long long frames = 0;
  for (auto _ : state) {
    const float x = 300.0f + float(frames % 480);
    run.e.input().injectPointerPosition({x, 900.0f});
    run.game.frame();
    ++frames;
  }
  state.counters["allocs_per_frame"] =
      double(bench::allocations.load() - before) / double(std::max(frames, 1LL));
  state.SetLabel("per iteration = one whole frame");
}
BENCHMARK(BM_GameFrame_HudPointerMoving);

}  // namespace
