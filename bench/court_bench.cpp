// The court's frame with the shipped content and a full court: 30 figures of mixed levels on the
// 5 x 6 slots, standing in five lines of six (one line from each start slot to the hoop). It
// runs the whole headless frame (the controller's buy check and pointer, every figure's line
// check, fading and aura, its link finder and state machine, every slot's save, physics and the
// HUD), and counts heap allocations per steady frame (the goal is none).
#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/Engine.h"
#include "engine/persist/PrefStore.h"
#include "game/Game.h"
#include "game/court/Basketballer.h"
#include "game/court/GameControl.h"
#include "game/court/GridObject.h"

namespace {

struct TempDir {
  std::filesystem::path path;
  TempDir() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "courtline-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path = pattern;
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

// A court stored after the tutorial, as a long session leaves it, rebuilt by the slots on load.
struct FullCourt {
  TempDir data;
  std::unique_ptr<game::Game> game;

  FullCourt() {
    game = std::make_unique<game::Game>(engine::EngineOptions{
        .dataDir = data.path, .assetsDir = COURTLINE_ASSETS_DIR, .seed = 7, .headless = true});
    game->frame();  // the slots register
    engine::PrefStore& prefs = game->engine().prefs();
    prefs.setInt(game::GridObject::kTutorialPlayedKey, 1);
    const auto control = game::GameControl::Instance(game->engine().scene());
    for (size_t i = 0; i < control->grids.size(); ++i)
      prefs.setInt(control->grids[i]->key(), int((i / 5 + i % 5) % 8));
    // Stored as on quitting, and started again as a player's next start would.
    game->engine().quit();
    game = std::make_unique<game::Game>(engine::EngineOptions{
        .dataDir = data.path, .assetsDir = COURTLINE_ASSETS_DIR, .seed = 7, .headless = true});
    for (int i = 0; i < 120; ++i) game->frame();  // the figures land and the lines settle
  }

  int figures() const { return int(control().players().size()); }
  int lines() const {
    int n = 0;
    for (const auto& p : control().players())
      if (p && p->isFirstPlayer && p->isLineActive) ++n;
    return n;
  }
  int linked() const {
    int n = 0;
    for (const auto& p : control().players())
      if (p && p->isLineActive && !p->isTransparent) ++n;
    return n;
  }
  const game::GameControl& control() const {
    return *game::GameControl::Instance(game->engine().scene());
  }
};

void BM_FullCourtFrame(benchmark::State& state) {
  FullCourt court;
  const long long before = bench::allocations.load();
  long long frames = 0;
  for (auto _ : state) {
    court.game->frame();
    ++frames;
  }
  state.counters["allocs_per_frame"] =
      double(bench::allocations.load() - before) / double(frames);
  state.counters["figures"] = court.figures();
  state.counters["lines"] = court.lines();
  state.counters["opaque_in_line"] = court.linked();
  state.SetLabel("one whole headless frame");
}
BENCHMARK(BM_FullCourtFrame)->Unit(benchmark::kMicrosecond);

// The same court's update phases alone (the controller, figures, finders, state machines and
// slots, with the figures' rigs and badges), without physics, routines and tweens.
void BM_FullCourtUpdates(benchmark::State& state) {
  FullCourt court;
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
