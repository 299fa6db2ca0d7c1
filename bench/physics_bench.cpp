// Physics against a full court's worth of colliders: ray casts and sphere overlaps per second,
// and one physics step with 30 figures (trigger volumes and solid bodies) and 5 falling balls.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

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

}  // namespace
