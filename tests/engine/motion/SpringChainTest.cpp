// The net's spring chain: hangs in its rest pose, gives way to a ball, and swings back.
#include "engine/motion/SpringChain.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/Engine.h"
#include "support/Frames.h"

using namespace engine;

namespace {

struct SpringChainTest : ::testing::Test, support::FrameSteps<SpringChainTest> {
  Engine engine{EngineOptions{}};
  SpringChain* net = nullptr;
  std::vector<Object*> bones;
  SpringChainTest() {
    engine.scene().load([&](Scene& s) {
      Object& rim = s.createObject("Rim");
      rim.transform().setPosition(vec3(0, 3, 0));
      net = &rim.addComponent<SpringChain>();
      Transform* parent = &rim.transform();
      for (int i = 0; i < 3; ++i) {
        Object& bone = s.createObject("Bone" + std::to_string(i), parent);
        bone.transform().setLocalPosition(vec3(0, -0.2f, 0));
        bones.push_back(&bone);
        parent = &bone.transform();
      }
    });
  }
};

}  // namespace

TEST_F(SpringChainTest, BallPushesTheNetAsideAndTheNetSwingsBackWhenItIsGone) {
  frames(30);
  for (int i = 0; i < 3; ++i)
    EXPECT_NEAR(glm::distance(bones[size_t(i)]->transform().position(), vec3(0, 2.8f - 0.2f * float(i), 0)), 0, 0.05f);

  Object& ball = engine.scene().createObject("Ball");
  ball.transform().setPosition(vec3(0.1f, 2.6f, 0));
  SpringCollider& collider = ball.addComponent<SpringCollider>();
  collider.radius = 0.25f;
  net->addCollider(collider);
  frames(10);
  for (Object* bone : bones) {
    EXPECT_GE(glm::distance(bone->transform().position(), collider.centre()), 0.25f + net->boneRadius - 1e-4f);
    EXPECT_NEAR(glm::distance(bone->transform().position(), bone->transform().parent()->position()), 0.2f, 0.02f);
  }
  EXPECT_LT(bones[1]->transform().position().x, -0.1f);

  engine.scene().destroy(ball);
  frames(120);
  EXPECT_EQ(net->colliders().size(), 1u);  // the entry stays and counts as none
  EXPECT_NEAR(bones[2]->transform().position().x, 0, 0.05f);

  // A long game's balls do not pile up in the list: the next ball's entry replaces the gone ones.
  for (int i = 0; i < 100; ++i) {
    Object& next = engine.scene().createObject("Ball");
    net->addCollider(next.addComponent<SpringCollider>());
    engine.scene().destroy(next);
    frames(1);
  }
  EXPECT_LE(net->colliders().size(), 1u);
}

// A net that has come to rest to the bit stays so, and anything that would move it wakes it:
// the rim moving, a ball coming near, a bone put elsewhere by other code, a new pull of gravity.
TEST_F(SpringChainTest, ANetAtRestWakesForAnythingThatWouldMoveIt) {
  Transform& rim = net->transform();
  auto places = [&] {
    std::vector<vec3> out;
    for (Object* bone : bones) out.push_back(bone->transform().position());
    return out;
  };
  // Still for a second: a bone's place read back may hold for a frame while the chain still
  // moves it by less than the read-back rounds away.
  auto settle = [&] {
    for (int i = 0, still = 0; i < 5000; ++i) {
      const std::vector<vec3> before = places();
      frames(1);
      still = places() == before ? still + 1 : 0;
      if (still == 60) return true;
    }
    return false;
  };
  Object& ball = engine.scene().createObject("Ball");
  ball.transform().setPosition(vec3(5, 0, 0));
  SpringCollider& collider = ball.addComponent<SpringCollider>();
  collider.radius = 0.25f;
  net->addCollider(collider);
  struct Wake {
    const char* what;
    std::function<void()> change, undo;
    bool putBack = false;  // the chain restores what it owns
  };
  const std::vector<Wake> wakes = {
      {"rim moved", [&] { rim.setPosition({0.3f, 3, 0}); }, [&] { rim.setPosition({0, 3, 0}); }},
      {"ball near", [&] { ball.transform().setPosition(bones[2]->transform().position() + vec3(0.1f, 0, 0)); },
       [&] { ball.transform().setPosition({5, 0, 0}); }},
      {"bone moved", [&] { bones[1]->transform().setLocalPosition({0.2f, -0.1f, 0}); }, [] {}, true},
      {"gravity", [&] { net->gravity = {1, -2, 0}; }, [&] { net->gravity = {0, -2, 0}; }},
  };
  for (const Wake& wake : wakes) {
    SCOPED_TRACE(wake.what);
    ASSERT_TRUE(settle());
    const std::vector<vec3> still = places();
    frames(5);
    EXPECT_EQ(places(), still);
    wake.change();
    const std::vector<vec3> changed = places();
    frames(5);
    EXPECT_NE(places(), changed);  // the chain worked on from the change
    EXPECT_EQ(places() == still, wake.putBack);
    wake.undo();
  }
}
