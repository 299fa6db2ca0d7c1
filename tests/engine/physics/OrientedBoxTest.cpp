// The box volumes the game tests itself: each case is also put to the physics world, whose
// trigger report must agree, so an answer from the boxes is what a trigger would have said.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/physics/OrientedBox.h"
#include "PhysicsFixture.h"

namespace physics_test {
namespace {

struct Heard : Component {
  int enters = 0;
  void onTriggerEnter(Collider&) override { ++enters; }
};

struct BoxPair {
  const char* name;
  vec3 sizeA, atB, sizeB, turnA, turnB;  // turns in degrees
  bool overlap;
};

const BoxPair kPairs[] = {
    {"apart along x", {1, 1, 1}, {1.02f, 0, 0}, {1, 1, 1}, {}, {}, false},
    {"sunk into each other", {1, 1, 1}, {0.98f, 0, 0}, {1, 1, 1}, {}, {}, true},
    {"one inside the other", {4, 4, 4}, {0.5f, 0.2f, 0}, {1, 1, 1}, {}, {}, true},
    {"a thin tile under a foot", {0.5f, 0.5f, 0.4f}, {0, -0.28f, 0}, {2.1f, 0.1f, 2.1f}, {}, {}, true},
    {"the tile just below it", {0.5f, 0.5f, 0.4f}, {0, -0.32f, 0}, {2.1f, 0.1f, 2.1f}, {}, {}, false},
    // Turned by 45 degrees the corner reaches further than the face...
    {"a turned corner reaches", {1, 1, 1}, {1.2f, 0, 0}, {1, 1, 1}, {0, 45, 0}, {}, true},
    {"a turned corner falls short", {1, 1, 1}, {1.25f, 0, 0}, {1, 1, 1}, {0, 45, 0}, {}, false},
    // ... and two boxes whose world bounds meet may still lie apart.
    {"tipped boxes apart", {1, 1, 1}, {1.1f, 1.1f, 0.3f}, {1, 1, 1}, {0, 0, 45}, {45, 0, 0}, false},
    {"tipped boxes meet", {1, 1, 1}, {0.9f, 0.9f, 0.3f}, {1, 1, 1}, {0, 0, 45}, {45, 0, 0}, true},
    // A turned figure's body at the side edge of a link finder's box.
    {"a turned figure outside the reach", {0.7f, 2, 0.5f}, {4.7f, 0, 0}, {8.4f, 6, 3}, {0, 160, 0}, {}, false},
    {"a turned figure inside the reach", {0.7f, 2, 0.5f}, {4.55f, 0, 0}, {8.4f, 6, 3}, {0, 160, 0}, {}, true},
};

void PrintTo(const BoxPair& pair, std::ostream* out) { *out << pair.name; }

class BoxOverlap : public ::testing::TestWithParam<BoxPair> {};

TEST_P(BoxOverlap, AgreesWithThePhysicsTrigger) {
  const BoxPair& c = GetParam();
  PhysicsScene world;
  Object& a = world.place("A", {0, 5, 0}, PhysicsScene::box(c.sizeA, true));
  a.transform().setEulerAngles(c.turnA);
  Object& b = world.place("B", vec3{0, 5, 0} + c.atB, PhysicsScene::box(c.sizeB));
  b.transform().setEulerAngles(c.turnB);
  auto& heard = a.addComponent<Heard>();
  world.frame(3);

  const bool boxes = overlaps(boxOf(*a.getComponent<Collider>()), boxOf(*b.getComponent<Collider>()));
  EXPECT_EQ(boxes, c.overlap);
  EXPECT_EQ(heard.enters > 0, c.overlap) << "the physics' trigger";
  // The cheap bounds never rule out a pair that overlaps.
  if (boxes) {
    EXPECT_TRUE(boundsMeet(boxOf(*a.getComponent<Collider>()), boxOf(*b.getComponent<Collider>())));
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, BoxOverlap, ::testing::ValuesIn(kPairs),
                         [](const auto& info) {
                           std::string name = info.param.name;
                           for (char& ch : name)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return name;
                         });

TEST_F(PhysicsFixture, ABoxFollowsItsObjectsScaleAndAnUnregisteredColliderStillHasOne) {
  Object& parent = scene.createObject("Parent");
  parent.transform().setLocalScale({2, 1, 1});
  Object& child = place("Child", {0, 0, 0}, box({1, 1, 1}));
  child.transform().setParent(&parent.transform(), false);
  child.transform().setLocalPosition({1, 0, 0});
  auto& collider = *child.getComponent<Collider>();
  collider.setCenter({0, 0.5f, 0});
  collider.setEnabled(false);
  const OrientedBox box = boxOf(collider);
  EXPECT_FALSE(collider.registered());
  EXPECT_EQ(box.center, vec3(2, 0.5f, 0));
  EXPECT_EQ(box.half, vec3(1, 0.5f, 0.5f));
  EXPECT_EQ(box.extent, box.half);

  Object& ball = place("Ball", {0, 0, 0}, sphere(0.5f));
  EXPECT_THROW(boxOf(*ball.getComponent<Collider>()), std::invalid_argument);
}

// A kept pose must be read again after anything that moves the box, however far up it happens,
// and then reads as the box's pose and says whether it changed: each step below changes one
// thing, or nothing.
TEST_F(PhysicsFixture, AKeptPoseIsReadAgainAfterAnythingThatMovesTheBox) {
  Object& top = scene.createObject("Top");
  Object& middle = scene.createObject("Middle");
  middle.transform().setParent(&top.transform(), false);
  Object* child = &place("Child", {0, 0, 0}, box({1, 2, 1}));
  child->transform().setParent(&middle.transform(), false);
  Object& elsewhere = scene.createObject("Elsewhere");
  elsewhere.transform().setLocalPosition({5, 0, 0});
  KeptPose kept;
  const std::pair<const char*, std::function<void()>> steps[] = {
      {"nothing", [] {}},
      {"top moved", [&] { top.transform().setLocalPosition({1, 2, 3}); }},
      {"the same value written", [&] { top.transform().setLocalPosition({1, 2, 3}); }},
      {"middle turned", [&] { middle.transform().setLocalEulerAngles({0, 30, 0}); }},
      {"top scaled", [&] { top.transform().setLocalScale({2, 1, 2}); }},
      {"top moved twice", [&] {
         top.transform().setLocalPosition({0, 1, 0});
         top.transform().setLocalPosition({0, 0, 1});
       }},
      {"the child moved", [&] { child->transform().setLocalPosition({0, 1, 0}); }},
      {"the centre changed", [&] { child->getComponent<Collider>()->setCenter({0, 0.5f, 0}); }},
      {"the size changed", [&] { child->getComponent<Collider>()->setSize({2, 2, 2}); }},
      {"re-parented", [&] { child->transform().setParent(&elsewhere.transform(), false); }},
      {"another collider in its place", [&] {
         scene.destroy(*child);
         scene.flushDestroyed();
         child = &place("Child", {0, 0, 0}, box({3, 1, 1}));
       }},
  };
  for (const auto& [what, change] : steps) {
    const KeptPose before = kept;
    change();
    const Collider& collider = *child->getComponent<Collider>();
    const BoxPose fresh = poseOf(collider);
    const bool changed = kept.update(collider);
    EXPECT_TRUE(kept.pose.sameAs(fresh)) << what;
    // Changed exactly when it is another collider or another pose than the one kept.
    EXPECT_EQ(changed, before.serial != collider.serial() || !before.pose.sameAs(fresh)) << what;
  }
}

}  // namespace
}  // namespace physics_test
