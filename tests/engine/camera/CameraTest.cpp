// Projection of the main camera and the rigs that drive it, headless (1080x1920 screen).
#include "engine/camera/Camera.h"

#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <utility>
#include <vector>

#include "engine/camera/CameraRig.h"
#include "engine/camera/Cameras.h"
#include "engine/core/Engine.h"
#include "support/Frames.h"

using namespace engine;

namespace {

// Checks how the main camera maps world points to pixels and pixels back to rays, and how rigs
// take over its pose and field of view. CameraTest builds an engine with one tagged camera, and
// RigTest adds two competing rigs to that scene, one of them switched off. The rig tests change a
// rig or its target and then step frames, since the camera picks up the live rig's values during a
// frame. The tests of kept results query once, change an input and query again with no frame in
// between.
void expectNear(vec3 actual, vec3 expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The camera pointer leads into the loaded scene, so it is good only until that scene is loaded
// again.
struct CameraTest : ::testing::Test, support::FrameSteps<CameraTest> {
  Engine engine{EngineOptions{}};
  Camera* camera = nullptr;
  CameraTest() {
    engine.scene().load([&](Scene& s) {
      Object& o = s.createObject("Main Camera");
      o.tag = "MainCamera";
      o.transform().setPosition(vec3(0, 12, -8));
      o.transform().setEulerAngles(vec3(40, 0, 0));  // looking down at the court
      camera = &o.addComponent<Camera>();
    });
  }
};

}  // namespace

TEST_F(CameraTest, WorldToScreenKeepsTheWorldsHandedness) {
  const Transform& t = camera->transform();
  const vec3 ahead = t.position() + t.forward() * 10.0f;
  // A point 10 units straight ahead lands in the middle of the screen, 1080 / 2 = 540 and 1920 / 2
  // = 960, with its distance along the forward axis as the third component.
  expectNear(camera->worldToScreenPoint(ahead), vec3(540, 960, 10));
  // Right in the world is right on the screen, up is up, and behind has negative depth.
  EXPECT_GT(camera->worldToScreenPoint(ahead + t.right()).x, 540);
  EXPECT_GT(camera->worldToScreenPoint(ahead + t.up()).y, 960);
  EXPECT_LT(camera->worldToScreenPoint(t.position() - t.forward()).z, 0);
  // The top edge of the picture is half the vertical field of view above the forward axis.
  const vec3 top = t.position() + glm::angleAxis(glm::radians(-30.0f), t.right()) * t.forward();
  // Positive pitch looks down, so the turn by -30 degrees tilts upwards. Screen y grows upwards
  // too, which puts the top edge at 1920 and not at 0.
  EXPECT_NEAR(camera->worldToScreenPoint(top).y, 1920, 0.5f);
}

TEST_F(CameraTest, ScreenPointToRayRoundTrips) {
  const Transform& t = camera->transform();
  Ray centre = camera->screenPointToRay(vec2(540, 960));
  expectNear(centre.direction, t.forward());
  // A ray starts on the near plane, not at the camera's own position.
  expectNear(centre.origin, t.position() + t.forward() * camera->nearClip);
  for (vec2 pixel : {vec2(0, 0), vec2(1080, 1920), vec2(200, 1500)}) {
    Ray ray = camera->screenPointToRay(pixel);
    EXPECT_NEAR(glm::length(ray.direction), 1, 1e-5f);
    // The distance 25 is a free choice, as points along one ray share a pixel.
    vec3 back = camera->worldToScreenPoint(ray.point(25));
    EXPECT_NEAR(back.x, pixel.x, 0.05f);
    EXPECT_NEAR(back.y, pixel.y, 0.05f);
  }
}

TEST_F(CameraTest, MainPrefersTheTaggedCamera) {
  Object& other = engine.scene().createObject("Other");
  Camera& untagged = other.addComponent<Camera>();
  EXPECT_EQ(Camera::main(engine.scene()), camera);
  // With the tagged camera inactive, the lookup falls back to an active one without the tag.
  camera->object().setActive(false);
  EXPECT_EQ(Camera::main(engine.scene()), &untagged);
}

struct RigTest : CameraTest {
  CameraRig* court = nullptr;
  CameraRig* dunk = nullptr;
  RigTest() {
    Object& a = engine.scene().createObject("CM court");
    a.transform().setPosition(vec3(0, 10, -10));
    court = &a.addComponent<CameraRig>();
    court->fieldOfView = 50;
    Object& b = engine.scene().createObject("CM dunk");
    b.transform().setPosition(vec3(4, 2, 0));
    b.transform().setEulerAngles(vec3(0, 90, 0));
    // Switched off before its rig is added, so court is the sole candidate until a test activates
    // this object, which then counts as the later activation.
    b.setActive(false);
    dunk = &b.addComponent<CameraRig>();
    dunk->fieldOfView = 30;
  }
};

TEST_F(RigTest, FirstRigCutsAndASwitchBlendsOverTheBlendTime) {
  // No rig was live before this frame, so there is nothing to blend from and the camera takes the
  // court's values exactly.
  frames(1);
  EXPECT_EQ(engine.cameras().liveRig(), court);
  EXPECT_EQ(camera->transform().position(), vec3(0, 10, -10));
  EXPECT_EQ(camera->fieldOfView, 50);

  court->object().setActive(false);
  dunk->object().setActive(true);
  frames(15);  // half of the 0.5 s blend: in-out quad is half way
  EXPECT_TRUE(engine.cameras().blending());
  // Midway between the rigs: (0 + 4) / 2 = 2, (10 + 2) / 2 = 6 and (-10 + 0) / 2 = -5. The field
  // of view is likewise (50 + 30) / 2 = 40.
  expectNear(camera->transform().position(), vec3(2, 6, -5), 0.05f);
  EXPECT_NEAR(camera->fieldOfView, 40, 0.2f);
  // Together 31 frames of 1/60 s, about 0.517 s: one frame beyond the blend, so rounding in the
  // summed times does not leave it unfinished.
  frames(16);
  EXPECT_FALSE(engine.cameras().blending());
  EXPECT_EQ(camera->transform().position(), vec3(4, 2, 0));
  EXPECT_EQ(camera->fieldOfView, 30);
  // A yaw of 90 degrees turns the forward axis from +z to +x.
  expectNear(camera->transform().forward(), vec3(1, 0, 0));
}

TEST_F(RigTest, HighestPriorityWinsAndTheNewestWinsATie) {
  dunk->object().setActive(true);  // same priority, activated later
  frames(1);
  EXPECT_EQ(engine.cameras().liveRig(), dunk);
  court->priority = 20;
  frames(1);
  EXPECT_EQ(engine.cameras().liveRig(), court);
  // Level with dunk again. Without the disabling and enabling below, dunk would still be the newer
  // one and win.
  court->priority = 10;
  court->setEnabled(false);
  court->setEnabled(true);  // re-activated: now the newer of two equals
  frames(1);
  EXPECT_EQ(engine.cameras().liveRig(), court);
}

TEST_F(RigTest, RigFollowsItsTargetAtTheOffset) {
  Object& player = engine.scene().createObject("Player");
  court->follow = &player;
  court->followOffset = vec3(0, 5, -7);
  frames(1);
  player.transform().setPosition(vec3(3, 0, 2));
  frames(1);
  // Target plus offset: (3, 0, 2) + (0, 5, -7) = (3, 5, -5). Rig and camera both get there in the
  // frame after the move, so the rig has to be placed before the camera copies it.
  EXPECT_EQ(court->transform().position(), vec3(3, 5, -5));
  EXPECT_EQ(camera->transform().position(), vec3(3, 5, -5));
}

TEST_F(RigTest, AFitIsWorkedOutAgainWhenAnythingItComesFromChanges) {
  const std::vector<vec3> points = {vec3(-6, 0, 0), vec3(6, 0, 0), vec3(0, 3, 8)};
  court->fitPoints = points;  // wider than its 50 degrees
  // Not const, because the last change in the table writes them through its capture.
  int width = 390, height = 844;
  // The changes pile up on court from one round to the next, so their order matters. Moving a
  // point in place leaves the number of points as it was, so comparing sizes alone would miss it.
  const std::pair<const char*, std::function<void(CameraRig&)>> changes[] = {
      {"nothing", [](CameraRig&) {}},
      {"moved", [](CameraRig& r) { r.transform().setPosition(vec3(0, 11, -10)); }},
      {"turned", [](CameraRig& r) { r.transform().setEulerAngles(vec3(30, 0, 0)); }},
      {"lens", [](CameraRig& r) { r.fieldOfView = 150; }},
      {"insets", [](CameraRig& r) { r.fitInsets.left = 200, r.fieldOfView = 50; }},
      {"point moved", [](CameraRig& r) { r.fitPoints[0].x = -9; }},
      {"point added", [](CameraRig& r) { r.fitPoints.push_back(vec3(-12, -2, 4)); }},
      {"screen", [&](CameraRig&) { width = 1080, height = 2640; }},
  };
  for (size_t i = 0; i < std::size(changes); ++i) {
    court->fieldOfViewFor(width, height);  // worked out and kept before the change
    changes[i].second(*court);
    // The same rig made afresh, with every change so far, which has worked nothing out before.
    Object& o = engine.scene().createObject("Twin");
    // These starting values must match what RigTest gives court, or the two differ before a change
    // is made.
    o.transform().setPosition(vec3(0, 10, -10));
    auto& twin = o.addComponent<CameraRig>();
    twin.fieldOfView = 50;
    twin.fitPoints = points;
    for (size_t j = 0; j <= i; ++j) changes[j].second(twin);
    // Both run the same calculation on equal inputs, so the results must be identical and no
    // tolerance is needed.
    EXPECT_EQ(court->fieldOfViewFor(width, height), twin.fieldOfViewFor(width, height))
        << changes[i].first;
  }
}

TEST_F(CameraTest, KeptMatricesFollowEveryChangeOfWhatTheyAreMadeFrom) {
  Object& rig = engine.scene().createObject("Rig");
  // Under a parent, the camera's world pose can change while its own local values stay untouched.
  camera->transform().setParent(&rig.transform(), true);
  // Each change in turn, each asked about right after: a matrix kept from before it fails.
  const std::pair<const char*, std::function<void()>> changes[] = {
      {"nothing", [] {}},
      {"moved", [&] { camera->transform().setPosition(vec3(1, 9, -6)); }},
      {"turned", [&] { camera->transform().setEulerAngles(vec3(35, 10, 0)); }},
      {"parent moved", [&] { rig.transform().setPosition(vec3(0, 1, 2)); }},
      {"parent turned", [&] { rig.transform().setEulerAngles(vec3(0, 15, 0)); }},
      {"zoomed", [&] { camera->fieldOfView = 45; }},
      {"clip planes", [&] { camera->nearClip = 0.5f, camera->farClip = 200; }},
      {"screen turned", [&] { engine.screen().width = 1920, engine.screen().height = 1080; }},
      {"position -0", [&] { camera->transform().setPosition(vec3(-0.0f, 9, -6)); }},
  };
  const vec3 probe(2, 0, 5);
  for (const auto& [what, change] : changes) {
    camera->worldToScreenPoint(probe);  // made and kept before the change
    change();
    const Transform& t = camera->transform();
    // The expected view is built from scratch. Forward is +z in the engine, while glm::perspective
    // looks along -z, hence the flip: a point 10 ahead becomes z = -10 and gets a clip w of 10.
    const glm::mat4 view =
        glm::scale(glm::mat4(1.0f), vec3(1, 1, -1)) *
        glm::inverse(glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation()));
    const glm::mat4 projection = glm::perspective(
        glm::radians(camera->fieldOfView), camera->aspect(), camera->nearClip, camera->farClip);
    EXPECT_EQ(camera->viewMatrix(), view) << what;
    EXPECT_EQ(camera->projectionMatrix(), projection) << what;
    const vec4 clip = projection * view * vec4(probe, 1);
    const vec3 at = camera->worldToScreenPoint(probe);
    const Screen& s = engine.screen();
    // Maps -1..1 to pixels, so 0 on a width of 1080 gives 540. The comparison is exact, so
    // reordering the arithmetic in the camera can fail it by a last digit.
    EXPECT_EQ(at.x, (clip.x / clip.w + 1) * 0.5f * float(s.width)) << what;
    EXPECT_EQ(at.y, (clip.y / clip.w + 1) * 0.5f * float(s.height)) << what;
    // Depth is measured in world units along the forward axis and is not the clip-space z.
    EXPECT_EQ(at.z, glm::dot(probe - t.position(), t.forward())) << what;
  }
}
