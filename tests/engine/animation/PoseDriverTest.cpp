// A pose driver moving a small rig from a clip, with other code moving the same bones between
// frames.
#include "engine/animation/PoseDriver.h"

#include <gtest/gtest.h>

#include <functional>

#include <nlohmann/json.hpp>

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "support/Frames.h"

using namespace engine;

namespace {

// "v" rises from 0 to 10 over the first second and then holds: an ended clip keeps its last
// value, so most frames after the first second leave the rig where it stands.
const nlohmann::json kRamp = nlohmann::json::parse(R"({
  "name": "ramp",
  "clips": [{"name": "Ramp", "length": 1, "channels": {"v": [[0, 0], [1, 10]]}}],
  "states": [{"name": "Ramp", "clip": "Ramp"}]
})");

struct PoseDriverTest : ::testing::Test, support::FrameSteps<PoseDriverTest> {
  Engine engine{EngineOptions{}};
  Object* root = nullptr;
  Object* spine = nullptr;  // turned by "v"
  Object* head = nullptr;   // below the spine, unbound
  Object* hips = nullptr;   // moved by "v"
  Object* arm = nullptr;    // swung by "v"
  Object* legs = nullptr;   // squashed by "v", then scaled by a channel the clip lacks
  Animator* animator = nullptr;
  PoseDriver* pose = nullptr;

  void SetUp() override {
    engine.scene().load([&](Scene& s) {
      root = &s.createObject("Figure");
      auto child = [&](Object& parent, const char* name, vec3 at) {
        Object& o = s.createObject(name);
        o.transform().setParent(&parent.transform(), false);
        o.transform().setLocalPosition(at);
        return &o;
      };
      spine = child(*root, "Spine", {0, 1, 0});
      head = child(*spine, "Head", {0, 0.5f, 0});
      hips = child(*root, "Hips", {0, 0.8f, 0});
      arm = child(*spine, "Arm", {0.3f, -0.2f, 0});
      legs = child(*root, "Legs", {0, 0, 0});
      animator = &root->addComponent<Animator>();
      animator->setController(AnimatorController::parse(kRamp, "ramp"));
      pose = &root->addComponent<PoseDriver>();
      pose->bind("v", PoseDriver::Kind::Turn, *spine, 0, 9).axis = {0, 0, 1};
      pose->bind("v", PoseDriver::Kind::Move, *hips, 0, -0.01f).axis = {0, 1, 0};
      pose->bindSwing("v", *arm, {0.3f, 0.2f, 0});
      pose->bind("v", PoseDriver::Kind::Squash, *legs, 0, 0.02f).axis = {0, 1, 0};
      pose->bind("missing", PoseDriver::Kind::Scale, *legs, 1.5f);
    });
  }

  // Where each bone must stand for a value of "v".
  void expectPosed(float v) {
    const quat turn = glm::angleAxis(glm::radians(9 * v), vec3{0, 0, 1});
    EXPECT_EQ(spine->transform().localRotation(), glm::normalize(turn));
    EXPECT_EQ(hips->transform().localPosition(), (vec3(0, 0.8f, 0) + vec3{0, 1, 0} * (v * -0.01f)));
    const quat swing = glm::angleAxis(glm::radians(-v), vec3{1, 0, 0});
    EXPECT_EQ(arm->transform().localPosition(),
              (vec3(0.3f, 0.2f, 0) + swing * (vec3(0.3f, -0.2f, 0) - vec3(0.3f, 0.2f, 0))));
    EXPECT_EQ(arm->transform().localRotation(), glm::normalize(swing));
    // The channel the clip lacks is bound last and takes its rest value.
    EXPECT_EQ(legs->transform().localScale(), vec3{1.5f});
  }
};

TEST_F(PoseDriverTest, EveryKindFollowsTheClipAndAMissingChannelRests) {
  seconds(0.5);
  EXPECT_NEAR(animator->stateTime(), 0.5f, 1e-6f);
  expectPosed(animator->clip()->channels.at(0).second.evaluate(animator->stateTime()));
  seconds(1);
  expectPosed(10);
  // A bone below a posed one stands where the turned spine carries it.
  const vec3 expected = vec3(spine->transform().localToWorld() * vec4(0, 0.5f, 0, 1));
  EXPECT_NEAR(glm::distance(head->transform().position(), expected), 0.0f, 1e-6f);
}

// Once the clip has ended nothing changes, yet a bone that something else moved (a build, a rag
// doll letting go) is put back in the next frame, and what hangs below it follows.
TEST_F(PoseDriverTest, ABoneMovedByOtherCodeIsPutBackThoughThePoseHoldsStill) {
  seconds(1.5);
  const vec3 headBefore = head->transform().position();
  spine->transform().setLocalRotation(glm::angleAxis(1.0f, vec3{1, 0, 0}));
  hips->transform().setLocalPosition({5, 5, 5});
  arm->transform().setLocalRotation(quat{1, 0, 0, 0});
  legs->transform().setLocalScale(vec3{3});
  EXPECT_NE(head->transform().position(), headBefore);
  frames(1);
  expectPosed(10);
  EXPECT_EQ(head->transform().position(), headBefore);
}

TEST_F(PoseDriverTest, GoneInactiveAndUnanimatedBonesAreLeftAlone) {
  frames(1);
  // Switched off, the controller leaves the bones to whatever moves them now.
  animator->setEnabled(false);
  hips->transform().setLocalPosition({5, 5, 5});
  seconds(0.5);
  EXPECT_EQ(hips->transform().localPosition(), vec3(5, 5, 5));
  animator->setEnabled(true);
  frames(1);
  expectPosed(animator->clip()->channels.at(0).second.evaluate(animator->stateTime()));

  // An inactive bone keeps what it holds; a destroyed one is skipped and the rest still move.
  arm->setActive(false);
  const vec3 armAt = arm->transform().localPosition();
  engine.scene().destroy(*hips);
  seconds(1);
  EXPECT_EQ(arm->transform().localPosition(), armAt);
  EXPECT_EQ(spine->transform().localRotation(),
            glm::normalize(glm::angleAxis(glm::radians(90.0f), vec3{0, 0, 1})));
}

// The driver keeps the visible bones it found while nothing below its object changes; every
// kind of change in between must still be seen, for a bone below the figure and for one that
// stands outside it (moved away, or a prop bound elsewhere in the scene).
TEST_F(PoseDriverTest, BonesShownHiddenMovedOrDestroyedBetweenFramesAreSeen) {
  Object* prop = &engine.scene().createObject("Prop");
  seconds(1.5);
  expectPosed(10);

  struct Case {
    const char* what;
    std::function<Object*(PoseDriverTest&, Object* prop)> change;  // returns the bone left alone
  };
  const Case cases[] = {
      {"a figure's bone hidden", [](PoseDriverTest& f, Object*) {
         f.hips->setActive(false);
         return f.hips;
       }},
      {"a figure's bone moved out of it, then hidden", [](PoseDriverTest& f, Object* prop) {
         f.arm->transform().setParent(&prop->transform(), false);
         f.frames(1);
         f.arm->setActive(false);
         return f.arm;
       }},
      {"a prop bound outside the figure, hidden", [](PoseDriverTest& f, Object* prop) {
         f.pose->bind("v", PoseDriver::Kind::Move, *prop, 0, 1).axis = {1, 0, 0};
         f.frames(1);
         prop->setActive(false);
         return prop;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Object* still = c.change(*this, prop);
    still->transform().setLocalPosition({7, 7, 7});
    frames(1);
    EXPECT_EQ(still->transform().localPosition(), vec3(7, 7, 7));
    // Shown again, it is posed again.
    still->setActive(true);
    frames(1);
    EXPECT_NE(still->transform().localPosition(), vec3(7, 7, 7));
  }

  // Destroyed bones are skipped once their memory may be gone, wherever they stood.
  engine.scene().destroy(*prop);
  engine.scene().destroy(*legs);
  frames(2);
  spine->transform().setLocalRotation(quat{1, 0, 0, 0});
  frames(1);
  EXPECT_EQ(spine->transform().localRotation(),
            glm::normalize(glm::angleAxis(glm::radians(90.0f), vec3{0, 0, 1})));
}

}  // namespace
