// Frame time of the renderer's test scene drawn offscreen (software GL on machines without a
// GPU, so the figure is for comparing changes, not devices).
#include <benchmark/benchmark.h>

#include <exception>

#include "engine/backend/Renderer.h"
#include "engine/backend/Window.h"
#include "engine/core/Engine.h"
#include "engine/render/TestScene.h"

namespace {

void renderTestScene(benchmark::State& state) {
  engine::Engine engine{engine::EngineOptions{}};
  engine.scene().load(engine::buildRenderTestScene);
  try {
    engine::Window window(engine, {.width = int(state.range(0)),
                                   .height = int(state.range(1)),
                                   .visible = false,
                                   .offscreen = true,
                                   .title = "bench"});
    for (auto _ : state) {
      engine.runFrame(engine::kHeadlessFrame);
      window.renderer().finish();
    }
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
  }
}

}  // namespace

BENCHMARK(renderTestScene)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond);
