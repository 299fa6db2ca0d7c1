// The draw list of the shipped game on a full court, built headless: what the GL submitter would
// draw, in the order it would draw it.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/Ref.h"
#include "engine/render/DrawList.h"
#include "engine/render/DrawListBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "game/content/CourtLayout.h"
#include "game/content/ShippedCourtFixture.h"

namespace game::test {
namespace {

using engine::Draw;
using engine::DrawKind;
using engine::DrawList;
using engine::vec3;

// The stages of a frame, in the order they must come; see-through things of every kind share one.
int stageOf(DrawKind kind) {
  switch (kind) {
    case DrawKind::Sky: return 0;
    case DrawKind::Mesh: return 1;
    case DrawKind::ShadowGather: return 2;
    case DrawKind::ShadowShade: return 3;
    case DrawKind::FadingDepth:
    case DrawKind::FadingMesh:
    case DrawKind::Effect:
    case DrawKind::WorldUi: return 4;
    case DrawKind::ScreenUi: return 5;
    case DrawKind::Pulse: return 6;
  }
  return -1;
}

bool seeThrough(DrawKind kind) { return stageOf(kind) == 4 && kind != DrawKind::FadingDepth; }

struct CourtDrawList : StoredCourtFixture {
  engine::DrawListBuilder builder{engine};
  DrawList list;

  void SetUp() override {
    StoredCourtFixture::SetUp();
    std::map<size_t, int> levels;
    for (size_t i = 0; i < size_t(court::kColumns * court::kRows); ++i) levels[i] = int(i % 3);
    storeCourt(levels);
    seconds(3);  // the lines run: balls, lines and money texts are out
    build();
  }
  void build() { builder.build(list, engine::RenderSettings{}, 1080, 1920); }

  template <class T, class F>
  int count(F&& keep) {
    int n = 0;
    engine.scene().forEach<T>([&](T& t) { n += keep(t) ? 1 : 0; });
    return n;
  }
  static bool opaque(const engine::MeshRenderer& r) {
    return r.enabled() && !r.sharedMaterials().empty() && !r.sharedMaterials().front()->fading();
  }
};

TEST_F(CourtDrawList, DrawsOpaqueThenShadowsThenSeeThroughThenTheScreen) {
  ASSERT_FALSE(list.draws.empty());
  EXPECT_EQ(list.draws.front().kind, DrawKind::Sky);
  std::set<DrawKind> kinds;
  for (size_t i = 0; i < list.draws.size(); ++i) {
    kinds.insert(list.draws[i].kind);
    if (i > 0) {
      EXPECT_LE(stageOf(list.draws[i - 1].kind), stageOf(list.draws[i].kind))
          << "draw " << i << " comes too late";
    }
  }
  for (DrawKind kind : {DrawKind::Mesh, DrawKind::ShadowGather, DrawKind::ShadowShade,
                        DrawKind::FadingMesh, DrawKind::Effect, DrawKind::WorldUi,
                        DrawKind::ScreenUi})
    EXPECT_TRUE(kinds.count(kind)) << "no draw of kind " << int(kind);
}

// One instanced draw per mesh and winding holds every opaque part of the thirty figures and the
// court: a figure adds instances, not draws.
TEST_F(CourtDrawList, InstancesEveryOpaquePartInOneDrawPerMesh) {
  std::set<std::pair<int32_t, int32_t>> meshes;
  int instances = 0, draws = 0;
  for (const Draw& d : list.draws)
    if (d.kind == DrawKind::Mesh) {
      EXPECT_TRUE(meshes.emplace(d.mesh, d.mode).second) << "mesh " << d.mesh << " drawn twice";
      EXPECT_LT(size_t(d.mesh), builder.meshes().size());
      EXPECT_LE(size_t(d.first + d.count), list.instances.size());
      instances += d.count;
      ++draws;
    }
  EXPECT_EQ(instances, count<engine::MeshRenderer>(opaque));
  EXPECT_GT(instances, 30 * 10);
  EXPECT_LT(draws * 10, instances);
}

// The figures stand on the court, so their contact shadows are gathered in one draw and shaded
// in one full-screen pass right after it.
TEST_F(CourtDrawList, GathersTheFiguresShadowsInOneDraw) {
  const auto gather = std::find_if(list.draws.begin(), list.draws.end(),
                                   [](const Draw& d) { return d.kind == DrawKind::ShadowGather; });
  ASSERT_NE(gather, list.draws.end());
  EXPECT_EQ(gather->count % 6, 0);
  EXPECT_GE(gather->count / 6, 30);
  ASSERT_NE(gather + 1, list.draws.end());
  EXPECT_EQ((gather + 1)->kind, DrawKind::ShadowShade);
  EXPECT_EQ(std::count_if(list.draws.begin(), list.draws.end(),
                          [](const Draw& d) { return d.kind == DrawKind::ShadowGather; }),
            1);
}

// Fading parts, lines, particles and world labels come back to front. Each element is placed
// by where its vertices lie, which is within a label's size of where it was sorted from.
TEST_F(CourtDrawList, DrawsSeeThroughThingsBackToFront) {
  const vec3 eye = list.lights.camera;
  std::vector<float> distances;
  auto at = [&](vec3 p) { distances.push_back(glm::length(p - eye)); };
  for (const Draw& d : list.draws) {
    if (!seeThrough(d.kind)) continue;
    if (d.kind == DrawKind::FadingMesh) {
      for (int32_t i = d.first; i < d.first + d.count; ++i)
        at(vec3(list.instances.at(size_t(i)).model[3]));
    } else if (d.kind == DrawKind::WorldUi) {
      for (int32_t q = d.first; q + 6 <= d.first + d.count; q += 6)
        at((list.ui.at(size_t(q)).pos + list.ui.at(size_t(q + 2)).pos) * 0.5f);
    } else {
      vec3 sum{0.0f};
      for (int32_t v = d.first; v < d.first + d.count; ++v) sum += list.effects.at(size_t(v)).pos;
      at(sum / float(std::max(d.count, 1)));
    }
  }
  ASSERT_GT(distances.size(), 30u);
  for (size_t i = 1; i < distances.size(); ++i)
    EXPECT_LE(distances[i], distances[i - 1] + 1.5f) << "element " << i << " is drawn too early";
  EXPECT_GT(distances.front() - distances.back(), 5.0f);
}

// The level badges face the camera as they are drawn, while their transforms keep the rotation
// the figure gave them: no frame rewrites them.
TEST_F(CourtDrawList, TurnsCameraFacingCanvasesToTheEyeWithoutMovingThem) {
  std::vector<std::pair<engine::Ref<engine::Canvas>, engine::quat>> facing;
  engine.scene().forEach<engine::Canvas>([&](engine::Canvas& c) {
    if (c.facesCamera) facing.emplace_back(c, c.transform().localRotation());
  });
  ASSERT_GE(facing.size(), 30u);
  seconds(1);
  const vec3 eye = engine::Camera::main(engine.scene())->transform().position();
  int turned = 0;
  for (const auto& [ref, rotation] : facing) {
    const engine::Canvas* canvas = ref.get();
    ASSERT_TRUE(canvas);
    EXPECT_EQ(canvas->transform().localRotation(), rotation);
    const glm::mat4 drawn = canvas->drawnMatrix(eye);
    if (glm::length(vec3(drawn[0])) < 1e-6f) continue;  // shrunk away ("MISS!" between misses)
    ++turned;
    const vec3 toEye = glm::normalize(eye - vec3(drawn[3]));
    EXPECT_NEAR(glm::dot(glm::normalize(vec3(drawn[2])), toEye), 1.0f, 1e-4f);
    EXPECT_NEAR(glm::normalize(vec3(drawn[0])).y, 0.0f, 1e-4f) << "leans sideways";
  }
  EXPECT_GE(turned, 30);
}

}  // namespace
}  // namespace game::test
