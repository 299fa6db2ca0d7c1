/*
 * Checks the mesh, line and particle components by running them inside real engines. The tests
 * build their objects in a scene load and keep raw pointers to the components, which hold only
 * while that engine lives. Some checks read a component straight after a call, while the burst
 * helper steps whole frames first and copies the particle positions out before its engine goes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleBurst.h"

using namespace engine;

TEST(MeshRenderer, MaterialInstancesAreThisRenderersOwn) {
  Engine engine{EngineOptions{}};
  MeshRenderer *a = nullptr, *b = nullptr;
  auto shared = makeMaterial(rgb(0x336699));
  engine.scene().load([&](Scene& s) {
    a = &s.createObject("A").addComponent<MeshRenderer>(MeshKind::Capsule, shared);
    b = &s.createObject("B").addComponent<MeshRenderer>(MeshKind::Capsule, shared);
  });
  // Asking for material() gives this renderer its own instance, and sharedMaterial() then returns
  // that one. B and the material both were built from must keep their opaque mode and alpha of 1.
  a->material().setFloat(Material::kRenderingMode, 2);
  a->material().color.a = 0.45f;
  EXPECT_TRUE(a->sharedMaterial().fading());
  EXPECT_FALSE(b->sharedMaterial().fading());
  EXPECT_FALSE(shared->fading());
  EXPECT_FLOAT_EQ(b->sharedMaterial().color.a, 1.0f);
  // The instance is made once; later calls change the same one.
  a->material().setFloat(Material::kRenderingMode, 0);
  EXPECT_FALSE(a->sharedMaterial().fading());
}

TEST(LineRenderer, PositionsOutsideTheListAreContainedErrors) {
  Engine engine{EngineOptions{}};
  LineRenderer* line = nullptr;
  engine.scene().load(
      [&](Scene& s) { line = &s.createObject("Line").addComponent<LineRenderer>(); });
  // Two positions make 0 and 1 the valid indexes, so 2 is the first one outside.
  line->setPositionCount(2);
  line->setPosition(1, {1, 2, 3});
  EXPECT_THROW(line->setPosition(2, {}), std::out_of_range);
  // Out of world space the points are relative to the transform: (1, 2, 3) under an object at x =
  // 10 reads as (11, 2, 3).
  line->useWorldSpace = false;
  line->transform().setPosition({10, 0, 0});
  EXPECT_EQ(line->worldPositions().at(1), vec3(11, 2, 3));
}

namespace {

// Builds a new engine per call, so two runs can differ only by the arguments.
std::vector<vec3> burstAfter(uint64_t seed, int frames, float timeScale) {
  EngineOptions options;
  options.seed = seed;
  Engine engine{options};
  ParticleBurst* burst = nullptr;
  engine.scene().load([&](Scene& s) {
    burst = &s.createObject("Confetti").addComponent<ParticleBurst>();
    burst->count = 20;
    burst->lifetime = 1;
  });
  engine.time().setTimeScale(timeScale);
  burst->play();
  for (int i = 0; i < frames; ++i) engine.runFrame(kHeadlessFrame);
  std::vector<vec3> out;
  for (auto& p : burst->particles()) out.push_back(p.position);
  return out;
}

}  // namespace

TEST(ParticleBurst, RepeatsForASeedAndLivesOnScaledTime) {
  // Thirty frames are half of the one-second lifetime, so all 20 particles are still there to
  // compare.
  auto first = burstAfter(7, 30, 1);
  ASSERT_EQ(first.size(), 20u);
  EXPECT_EQ(first, burstAfter(7, 30, 1));
  EXPECT_NE(first, burstAfter(8, 30, 1));
  EXPECT_TRUE(burstAfter(7, 70, 1).empty());                           // past the lifetime
  EXPECT_EQ(burstAfter(7, 70, 0), std::vector<vec3>(20, vec3{0.0f}));  // frozen time
}

TEST(ParticleBurst, ParticlesTakeThePalettesColoursAndWhiteWithoutOne) {
  const Color red = rgb(0xff0000), green = rgb(0x00ff00);
  struct Case {
    ParticleBurst::Palette palette;
    // An empty palette must give white, the same as a palette holding just white.
    std::vector<Color> allowed;
  } cases[] = {{{red, green}, {red, green}}, {{}, {Color{1.0f}}}, {{Color{1.0f}}, {Color{1.0f}}}};
  for (const Case& c : cases) {
    Engine engine{EngineOptions{}};
    ParticleBurst* burst = nullptr;
    engine.scene().load([&](Scene& s) {
      burst = &s.createObject("Sparkle").addComponent<ParticleBurst>();
      burst->count = 40;
      burst->colors = c.palette;
    });
    burst->play();
    std::vector<Color> seen;
    for (auto& p : burst->particles())
      if (std::find(seen.begin(), seen.end(), p.color) == seen.end()) seen.push_back(p.color);
    // Compares the number of distinct colours, so with 40 particles both red and green must turn
    // up.
    EXPECT_EQ(seen.size(), c.allowed.size());
    for (const Color& color : seen)
      EXPECT_NE(std::find(c.allowed.begin(), c.allowed.end(), color), c.allowed.end());
  }
  // The extra parentheses keep the macro from splitting its argument at the commas in the braces.
  EXPECT_THROW((ParticleBurst::Palette{red, red, red, red, red, red, red, red, red}), std::length_error);
}
