// Physics against a full court's worth of colliders: ray casts and sphere overlaps per second,
// and one physics step with 30 figures (trigger volumes and solid bodies) and 5 falling balls;
// then one physics step of the shipped game's full court in play.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <memory>
#include <vector>

#include "bench/AllocationCounter.h"
#include "bench/StoredCourt.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/Game.h"
#include "tests/support/TempDir.h"

namespace {

using namespace engine;

// A floor, 30 slots in a 5 x 6 grid, and on each slot a figure (a solid capsule and a link
// finder's trigger sphere): 61 colliders. With `balls`, that many dynamic balls drop onto it.
void buildCourt(Engine& e, int balls) {
  e.scene().load([&](Scene& s) {
    Object& floor = s.createObject("Ground");
    floor.setLayer(layers::Ground);
    floor.transform().setPosition({0, -0.5f, 0});
    floor.addComponent<Collider>(ColliderDef{.size = {40, 1, 40}});
    for (int i = 0; i < 30; ++i) {
      const vec3 at{float(i % 5) * 3.0f - 6.0f, 0, float(i / 5) * 3.0f - 7.5f};
      Object& figure = s.createObject("Figure");
      figure.setLayer(layers::Basketballer);
      figure.transform().setPosition(at + vec3(0, 1, 0));
      figure.addComponent<Collider>(
          ColliderDef{.shape = ColliderShape::Capsule, .radius = 0.4f, .height = 2});
      figure.addComponent<Rigidbody>(RigidbodyDef{.isKinematic = true});
      Object& finder = s.createObject("Finder", &figure.transform());
      finder.setLayer(layers::IgnoreRaycast);
      finder.addComponent<Collider>(
          ColliderDef{.shape = ColliderShape::Sphere, .radius = 2.5f, .isTrigger = true});
    }
    for (int i = 0; i < balls; ++i) {
      Object& ball = s.createObject("Ball");
      ball.transform().setPosition({float(i) * 2.0f - 4.0f, 6, 0.5f});
      ball.addComponent<Collider>(ColliderDef{.shape = ColliderShape::Sphere, .radius = 0.25f});
      ball.addComponent<Rigidbody>();
    }
  });
  e.runFrame(kHeadlessFrame);
}

void BM_RaycastCourt(benchmark::State& state) {
  Engine e{EngineOptions{}};
  buildCourt(e, 0);
  Physics& physics = e.physics();
  const LayerMask figures = physics.layers().mask({"Basketballer"});
  int i = 0;
  for (auto _ : state) {
    // From a camera-like point down onto the grid, sweeping across it.
    const vec3 target{float(i % 17) - 8.0f, 1, float(i % 13) - 6.0f};
    const vec3 origin{0, 12, -14};
    benchmark::DoNotOptimize(physics.raycast(origin, target - origin, 1000, figures));
    ++i;
  }
  state.SetItemsProcessed(state.iterations());
  state.SetLabel("items = ray casts");
}
BENCHMARK(BM_RaycastCourt);

void BM_OverlapSphereCourt(benchmark::State& state) {
  Engine e{EngineOptions{}};
  buildCourt(e, 0);
  Physics& physics = e.physics();
  const LayerMask figures = physics.layers().mask({"Basketballer"});
  int i = 0;
  for (auto _ : state) {
    const vec3 slot{float(i % 5) * 3.0f - 6.0f, 0, float((i / 5) % 6) * 3.0f - 7.5f};
    benchmark::DoNotOptimize(physics.overlapSphere(slot, 3, figures, false));
    ++i;
  }
  state.SetItemsProcessed(state.iterations());
  state.SetLabel("items = radius-3 overlaps at a slot");
}
BENCHMARK(BM_OverlapSphereCourt);

void BM_StepCourt(benchmark::State& state) {
  Engine e{EngineOptions{}};
  buildCourt(e, 5);
  Physics& physics = e.physics();
  const float dt = e.time().fixedDeltaTime();
  for (auto _ : state) {
    physics.step(dt);
    physics.dispatchTriggers();
  }
  state.SetItemsProcessed(state.iterations());
  state.SetLabel("items = steps of 0.02 s, 30 figures + 5 balls");
}
BENCHMARK(BM_StepCourt);

// The shipped full court (a figure on every slot, stored and rebuilt as on a next start) in play:
// each iteration times one physics step with its trigger reports, then plays a whole frame
// untimed, so balls fly, figures turn and lines pass as they do in the game.
void BM_FullCourtPhysicsStep(benchmark::State& state) {
  engine::test::TempDir data;
  const EngineOptions options{
      .dataDir = data.path(), .assetsDir = COURTLINE_ASSETS_DIR, .seed = 7, .headless = true};
  bench::storeFullCourt(options);
  auto game = std::make_unique<game::Game>(options);
  for (int i = 0; i < 240; ++i) game->frame();  // the figures land, the lines settle
  Physics& physics = game->engine().physics();
  const float dt = game->engine().time().fixedDeltaTime();
  auto threadMicros = [] {
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e6 + double(t.tv_nsec) * 1e-3;
  };
  long long allocations = 0;
  std::vector<double> micros;
  micros.reserve(size_t(state.max_iterations));
  for (auto _ : state) {
    const long long before = bench::allocations.load();
    const double start = threadMicros();
    physics.step(dt);
    physics.dispatchTriggers();
    const double us = threadMicros() - start;
    state.SetIterationTime(us * 1e-6);
    if (micros.size() < micros.capacity()) micros.push_back(us);
    allocations += bench::allocations.load() - before;
    game->frame();
  }
  std::sort(micros.begin(), micros.end());
  state.counters["median_us"] = micros.empty() ? 0.0 : micros[micros.size() / 2];
  state.counters["allocs_per_step"] = double(allocations) / double(state.iterations());
  state.SetLabel("per iteration = one physics step of the full court in play");
}
BENCHMARK(BM_FullCourtPhysicsStep)->Iterations(3600)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
