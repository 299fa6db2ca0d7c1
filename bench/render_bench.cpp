// Drawing, offscreen (software GL on machines without a GPU, so the frame times are for comparing
// changes, not devices): the renderer's test scene, and the shipped game on a full court at the
// portrait reference size. Counters: the draw calls of a frame, the time the renderer takes to
// gather a frame's draw list from the scene, and the time it takes to hand the whole frame to GL
// (the GPU's work not waited for; with software GL that includes the driver's vertex work). The
// draw list alone is also built headless on the same court, with no GL at all, where its time and
// allocations do not share the core with the driver.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "bench/AllocationCounter.h"
#include "bench/StoredCourt.h"
#include "bench/scenes/RenderTestScene.h"
#include "tests/support/TempDir.h"
#include "engine/backend/Renderer.h"
#include "engine/backend/Window.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/DrawList.h"
#include "engine/render/DrawListBuilder.h"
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
std::unique_ptr<game::Game> fullCourt(const engine::EngineOptions& options) {
  bench::storeFullCourt(options);
  auto game = std::make_unique<game::Game>(options);
  engine::Engine& engine = game->engine();
  // Played up to there without drawing (the screen is the reference size either way).
  for (int i = 0; i < 60; ++i) game->frame();
  const auto reach = engine.ui().buttonReach("TapToPlayButton");
  if (!reach || reach->covered) throw std::runtime_error("no TapToPlayButton on the menu");
  engine.input().injectPointer(true, reach->center);
  game->frame();
  engine.input().injectPointer(false, reach->center);
  for (int i = 0; i < 300; ++i) game->frame();  // the figures land and the lines run
  return game;
}

void renderFullCourt(benchmark::State& state) {
  TempDir data;
  const engine::EngineOptions options{
      .dataDir = data.path(), .assetsDir = COURTLINE_ASSETS_DIR, .seed = 7, .headless = true};
  std::unique_ptr<game::Game> game;
  try {
    game = fullCourt(options);
    engine::Engine& engine = game->engine();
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

// The same court's draw list, built headless after each logic frame: the builder's time and heap
// allocations (its scratch and the list keep their memory, so a warm build should make none).
void buildFullCourtList(benchmark::State& state) {
  TempDir data;
  const engine::EngineOptions options{
      .dataDir = data.path(), .assetsDir = COURTLINE_ASSETS_DIR, .seed = 7, .headless = true};
  std::unique_ptr<game::Game> game;
  try {
    game = fullCourt(options);
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
    return;
  }
  engine::DrawListBuilder builder(game->engine());
  engine::DrawList list;
  const engine::RenderSettings settings;
  for (int i = 0; i < 60; ++i) {  // warm: every glyph baked, every scratch grown
    game->frame();
    builder.build(list, settings, 1080, 1920);
  }
  double seconds = 0;
  long long allocations = 0, frames = 0;
  for (auto _ : state) {
    game->frame();
    const long long before = bench::allocations.load();
    const auto start = std::chrono::steady_clock::now();
    builder.build(list, settings, 1080, 1920);
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    allocations += bench::allocations.load() - before;
    ++frames;
  }
  frames = std::max(frames, 1LL);
  state.counters["build_us"] = seconds / double(frames) * 1e6;
  state.counters["allocs_per_build"] = double(allocations) / double(frames);
  state.counters["draws"] = double(list.draws.size());
  state.counters["instances"] = double(list.instances.size());
}
BENCHMARK(buildFullCourtList)->Iterations(1200)->Unit(benchmark::kMillisecond);

}  // namespace
