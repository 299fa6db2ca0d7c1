// Drawing, offscreen (software GL on machines without a GPU, so the frame times are for comparing
// changes, not devices): the renderer's test scene, and the shipped game on a full court at the
// portrait reference size. Counters: the draw calls of a frame, the time the renderer takes to
// gather a frame's draw list from the scene, and the time it takes to hand the whole frame to GL
// (the GPU's work not waited for; with software GL that includes the driver's vertex work).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "bench/StoredCourt.h"
#include "bench/scenes/RenderTestScene.h"
#include "tests/support/TempDir.h"
#include "engine/backend/Renderer.h"
#include "engine/backend/Window.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/Ui.h"
#include "game/Game.h"

namespace {

using engine::test::TempDir;

// Runs frames drawn by `window` and reports the renderer's counters.
void measure(benchmark::State& state, engine::Engine& engine, engine::Window& window) {
  const engine::RenderStats& stats = window.renderer().stats();
  double build = 0, submit = 0, worstSubmit = 0;
  int drawCalls = 0;
  long long frames = 0;
  for (auto _ : state) {
    engine.runFrame(engine::kHeadlessFrame);
    window.renderer().finish();
    build += stats.buildSeconds;
    submit += stats.submitSeconds;
    worstSubmit = std::max(worstSubmit, stats.submitSeconds);
    drawCalls = std::max(drawCalls, stats.drawCalls);
    ++frames;
  }
  frames = std::max(frames, 1LL);
  state.counters["draw_calls"] = drawCalls;
  state.counters["build_ms"] = build / double(frames) * 1e3;
  state.counters["submit_ms"] = submit / double(frames) * 1e3;
  state.counters["submit_worst_ms"] = worstSubmit * 1e3;
}

void renderTestScene(benchmark::State& state) {
  engine::Engine engine{engine::EngineOptions{}};
  engine.scene().load(bench::buildRenderTestScene);
  try {
    engine::Window window(engine, {.width = int(state.range(0)),
                                   .height = int(state.range(1)),
                                   .visible = false,
                                   .offscreen = true,
                                   .title = "bench"});
    measure(state, engine, window);
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
  }
}
BENCHMARK(renderTestScene)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond);

// The court a long session leaves: 30 figures of mixed levels on every slot, standing in running
// lines, started again as a player's next start would, past the menu onto the court's HUD.
void renderFullCourt(benchmark::State& state) {
  TempDir data;
  const engine::EngineOptions options{
      .dataDir = data.path(), .assetsDir = COURTLINE_ASSETS_DIR, .seed = 7, .headless = true};
  bench::storeFullCourt(options);
  auto game = std::make_unique<game::Game>(options);
  engine::Engine& engine = game->engine();
  try {
    // Played up to there without drawing (the screen is the reference size either way).
    for (int i = 0; i < 60; ++i) game->frame();
    const auto reach = engine.ui().buttonReach("TapToPlayButton");
    if (!reach || reach->covered) throw std::runtime_error("no TapToPlayButton on the menu");
    engine.input().injectPointer(true, reach->center);
    game->frame();
    engine.input().injectPointer(false, reach->center);
    for (int i = 0; i < 300; ++i) game->frame();  // the figures land and the lines run
    engine::Window window(engine, {.width = 1080,
                                   .height = 1920,
                                   .visible = false,
                                   .offscreen = true,
                                   .title = "bench"});
    // The driver compiles its shader variants on first use.
    for (int i = 0; i < 5; ++i) game->frame();
    window.renderer().finish();
    measure(state, engine, window);
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
  }
}
BENCHMARK(renderFullCourt)->MinTime(2)->Unit(benchmark::kMillisecond);

}  // namespace
