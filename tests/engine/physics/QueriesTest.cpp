// Ray casts, sphere overlaps and closest points.
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "PhysicsFixture.h"
#include "engine/camera/Camera.h"
#include "engine/physics/OrientedBox.h"

using namespace physics_test;

namespace {
// Each test places colliders with known sizes and positions, runs raycasts, sphere overlaps or
// closest-point queries on the fixture's physics, and compares the answers with values worked out
// by hand. Several tests walk a table of cases so that limits, masks and trigger flags are checked
// against one layout. Edits to a transform must be followed by syncTransforms or a frame before an
// overlap is expected to see them, while edits to the collider itself count at once. The small
// capsule helper here serves the first test.
ColliderDef figure() { return {.shape = ColliderShape::Capsule, .radius = 0.4f, .height = 2.0f}; }
}  // namespace

TEST_F(PhysicsFixture, RayFromTheCameraHitsTheNearerFigureAndSkipsLayersOutsideItsMask) {
  Object& cameraObject = scene.createObject("Main Camera");
  cameraObject.transform().setPosition({0, 8, -12});
  cameraObject.transform().lookAt({0, 1, 0});
  Camera& camera = cameraObject.addComponent<Camera>();
  Object& nearer = place("Near", {0, 1, 0}, figure(), layers::Basketballer);
  place("Far", {0, 1, 6}, figure(), layers::Basketballer);
  // A pane between the camera and the figures, on a layer default ray casts leave out.
  Object& pane = place("Pane", {0, 4, -6}, box({10, 10, 0.1f}), layers::UI);
  // Turns the pane's thin side toward the camera. At z = -6 the ray is at y = 4.5, half a unit
  // above the pane's centre, so it must cross the pane.
  pane.transform().lookAt({0, 8, -12});
  ground();

  // The figure's centre goes to screen space and back, with vec2 dropping the depth, so the ray
  // should pass through that centre if the two camera conversions agree.
  const Ray ray = camera.screenPointToRay(vec2(camera.worldToScreenPoint({0, 1, 0})));
  auto hit = physics.raycast(ray, 1000);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object, &nearer);
  EXPECT_EQ(hit->collider, nearer.getComponent<Collider>());
  // Distance is measured from the ray's own origin, which need not be the camera's position.
  EXPECT_NEAR(hit->distance, glm::distance(ray.origin, hit->point), 1e-3f);
  EXPECT_LT(glm::dot(hit->normal, ray.direction), 0.0f);

  auto onUi = physics.raycast(ray, 1000, physics.layers().mask({"UI"}));
  ASSERT_TRUE(onUi);
  EXPECT_EQ(onUi->object, &pane);

  // Only the ground: the ray passes the figures and meets the floor.
  auto floor = physics.raycast(ray, kUnlimited, physics.layers().mask({"Ground"}));
  // The ray drops 7 units over 12 in z, so past the near figure's centre at z = 0 it meets y = 0
  // at about z = 1.7.
  ASSERT_TRUE(floor);
  EXPECT_EQ(floor->object->name(), "Ground");
  EXPECT_NEAR(floor->point.y, 0.0f, 1e-3f);
  EXPECT_NEAR(floor->normal.y, 1.0f, 1e-3f);
}

TEST_F(PhysicsFixture, RayLimitsAndTriggers) {
  place("Trigger", {0, 0, 5}, sphere(1, true));
  place("Solid", {0, 0, 10}, sphere(1));
  place("Far", {0, 0, 5000}, sphere(1));
  struct Case {
    vec3 origin;
    vec3 direction;
    float maxDistance;
    bool triggers;
    const char* expected;  // nullptr: no hit
    // Read only when a hit is expected, so the rows without one leave it at 0.
    float distance;
  };
  // Entry points are centre minus radius: 5 - 1 = 4 for the trigger and 10 - 1 = 9 for the solid
  // sphere, so limits of 3.9 and 8.9 stop just short. The direction of length 2 still gives 9, as
  // distances are in world units and not multiples of the direction. A zero direction or a zero
  // limit yields no hit.
  const std::vector<Case> cases = {
      {{0, 0, 0}, {0, 0, 1}, kUnlimited, true, "Trigger", 4},
      {{0, 0, 0}, {0, 0, 1}, kUnlimited, false, "Solid", 9},
      {{0, 0, 0}, {0, 0, 2}, kUnlimited, false, "Solid", 9},  // direction need not be unit
      {{0, 0, 0}, {0, 0, 1}, 3.9f, true, nullptr, 0},
      {{0, 0, 0}, {0, 0, 1}, 8.9f, false, nullptr, 0},
      {{0, 0, 10}, {0, 0, 1}, kUnlimited, true, "Far", 4989},  // starts inside "Solid"
      {{0, 0, 0}, {0, 0, -1}, kUnlimited, true, nullptr, 0},
      {{0, 0, 0}, {0, 0, 0}, kUnlimited, true, nullptr, 0},
      {{0, 0, 0}, {0, 0, 1}, 0, true, nullptr, 0},
  };
  for (const Case& c : cases) {
    auto hit = physics.raycast(c.origin, c.direction, c.maxDistance, kAllLayers, c.triggers);
    SCOPED_TRACE(c.expected ? c.expected : "none");
    // A mismatch ends the test here, which keeps the lines below from reading an empty hit or a
    // null name.
    ASSERT_EQ(bool(hit), c.expected != nullptr);
    if (!hit) continue;
    EXPECT_EQ(hit->object->name(), c.expected);
    EXPECT_NEAR(hit->distance, c.distance, 1e-2f);
  }
}

TEST_F(PhysicsFixture, OverlapSphereCountsCollidersByDistance) {
  // With radius 0.05 these start at 1.85, 2.45 and 3.05, so query radii of 2, 3 and 3.5 reach one,
  // two and three of them.
  for (float x : {1.9f, 2.5f, 3.1f})
    place("Figure", {x, 0, 0}, sphere(0.05f), layers::Basketballer);
  place("Floor piece", {1, 0, 0}, sphere(0.05f), layers::Ground);
  place("Volume", {0, 0, 1}, sphere(0.05f, true), layers::Basketballer);
  struct Case {
    float radius;
    LayerMask mask;
    bool triggers;
    size_t count;
  };
  const LayerMask figures = physics.layers().mask({"Basketballer"});
  // Radius 3 on the figures' layer finds two solids, the trigger volume makes three, and all
  // layers add the floor piece for four. Radius 0.5 stops short of the volume, whose near side is
  // at 0.95, and a negative radius finds nothing.
  for (const Case& c :
       {Case{2, figures, false, 1}, Case{3, figures, false, 2}, Case{3.5f, figures, false, 3},
        Case{3, figures, true, 3}, Case{3, kAllLayers, true, 4}, Case{0.5f, figures, true, 0},
        Case{-1, kAllLayers, true, 0}}) {
    EXPECT_EQ(physics.overlapSphere({0, 0, 0}, c.radius, c.mask, c.triggers).size(), c.count)
        << "radius " << c.radius;
  }
}

TEST_F(PhysicsFixture, OverlapResultsComeInCreationOrder) {
  std::vector<Collider*> made;
  // Neither x nor distance from the origin rises steadily in this list, so a result sorted by
  // either would fail the comparison.
  for (float x : {0.3f, -0.2f, 0.1f, -0.4f})
    made.push_back(place("C", {x, 0, 0}, sphere(0.1f)).getComponent<Collider>());
  EXPECT_EQ(physics.overlapSphere({0, 0, 0}, 1), made);
}

TEST_F(PhysicsFixture, QueriesFollowTransformsAndEnabledFlags) {
  Object& o = place("Mover", {0, 0, 0}, sphere(0.5f));
  EXPECT_EQ(physics.overlapSphere({0, 0, 0}, 0.1f).size(), 1u);
  o.transform().setPosition({10, 0, 0});
  // Moves within a frame are seen after a sync, or from the next frame on.
  EXPECT_EQ(physics.overlapSphere({10, 0, 0}, 0.1f).size(), 0u);
  physics.syncTransforms();
  EXPECT_EQ(physics.overlapSphere({10, 0, 0}, 0.1f).size(), 1u);
  o.transform().setPosition({20, 0, 0});
  frame();
  EXPECT_EQ(physics.overlapSphere({20, 0, 0}, 0.1f).size(), 1u);
  EXPECT_TRUE(physics.raycast(vec3(20, 0, -5), vec3(0, 0, 1)));

  // Shape changes take effect at once.
  o.getComponent<Collider>()->setRadius(2);
  // The probe lies inside a radius of 2, which reaches x = 22, but far outside the old one, which
  // ended at 20.5. No sync comes between.
  EXPECT_EQ(physics.overlapSphere({21.8f, 0, 0}, 0.1f).size(), 1u);
  // A disabled collider or an inactive object is not there.
  o.getComponent<Collider>()->setEnabled(false);
  EXPECT_FALSE(physics.raycast(vec3(20, 0, -5), vec3(0, 0, 1)));
  o.getComponent<Collider>()->setEnabled(true);
  o.setActive(false);
  EXPECT_FALSE(physics.raycast(vec3(20, 0, -5), vec3(0, 0, 1)));
  o.setActive(true);
  EXPECT_TRUE(physics.raycast(vec3(20, 0, -5), vec3(0, 0, 1)));
  // Scale grows the shape.
  o.transform().setLocalScale(vec3(3));
  physics.syncTransforms();
  // Radius 2 at scale 3 reaches 6 units, to x = 26. Without the scale the shape would end at 22.
  EXPECT_EQ(physics.overlapSphere({25.9f, 0, 0}, 0.1f).size(), 1u);
}

// A collider deep under moving parents is where its parents put it at every sync, whichever of
// them moved, however often, and also after a sync that found nothing moved.
TEST_F(PhysicsFixture, QueriesFollowEveryParentAboveACollider) {
  Object& top = scene.createObject("Top");
  Object& middle = scene.createObject("Middle");
  middle.transform().setParent(&top.transform(), false);
  // The local variable hides the inherited helper of the same name, hence the qualified call.
  Object& box = place("Box", {0, 0, 0}, PhysicsScene::box({1, 1, 1}));
  box.transform().setParent(&middle.transform(), false);
  box.transform().setLocalPosition({3, 0, 0});
  Object& other = scene.createObject("Other");
  other.transform().setLocalPosition({0, 0, 40});
  const Collider& collider = *box.getComponent<Collider>();
  // The steps build on each other: each change applies to the hierarchy as the earlier ones left
  // it, so their order matters.
  const std::pair<const char*, std::function<void()>> steps[] = {
      {"nothing", [] {}},
      {"top moved", [&] { top.transform().setLocalPosition({10, 0, 0}); }},
      {"nothing again", [] {}},
      {"middle turned", [&] { middle.transform().setLocalEulerAngles({0, 90, 0}); }},
      {"top scaled", [&] { top.transform().setLocalScale(vec3(2)); }},
      {"top moved twice", [&] {
         // This position is overwritten before the sync, so only the second one may show in the
         // queries.
         top.transform().setLocalPosition({0, 0, 10});
         top.transform().setLocalPosition({-10, 0, 0});
       }},
      {"middle re-parented", [&] { middle.transform().setParent(&other.transform(), false); }},
      {"the other moved", [&] { other.transform().setLocalPosition({0, 0, -40}); }},
  };
  vec3 before = boxOf(collider).center;
  for (const auto& [what, change] : steps) {
    change();
    physics.syncTransforms();
    const vec3 at = boxOf(collider).center;
    EXPECT_EQ(physics.overlapSphere(at, 0.1f).size(), 1u) << what;
    // The old centre is tested only after a real move, since a box that stayed put still covers
    // it. The scaling step moves the centre from z = -3 to z = -6 while the half size becomes 2,
    // which leaves the old centre 1 unit clear.
    if (glm::distance(at, before) > 2) {
      EXPECT_EQ(physics.overlapSphere(before, 0.1f).size(), 0u) << what;
    }
    before = at;
  }
}

// A shape rebuilt for each new scale (as a tween scales a ball or a bill frame by frame) reaches
// exactly as far as the last scale says, for every kind, growing and shrinking in turn.
TEST_F(PhysicsFixture, EachShapeFollowsEveryNewScale) {
  struct Case {
    ColliderDef def;
    float reach;  // along +X at scale 1
  };
  // Reach is half the box's width, the sphere's radius, or half the capsule's height of 3, which
  // includes its round ends and lies along X for direction 0.
  const std::vector<Case> cases = {
      {box({2, 2, 2}), 1.0f},
      {{.shape = ColliderShape::Sphere, .radius = 1}, 1.0f},
      {{.shape = ColliderShape::Capsule, .radius = 0.5f, .height = 3, .direction = 0}, 1.5f},
  };
  float z = 0;
  for (const Case& k : cases) {
    Object& o = place("Shape", {0, 0, z}, k.def);
    // Each value replaces the previous scale rather than multiplying it, so the shape grows,
    // shrinks, grows and shrinks again.
    for (float scale : {2.0f, 0.5f, 3.0f, 1.0f}) {
      o.transform().setLocalScale(vec3(scale));
      physics.syncTransforms();
      const float edge = k.reach * scale;
      SCOPED_TRACE(testing::Message() << "reach " << k.reach << " at scale " << scale);
      // The two probes bracket the edge closely: for the capsule at scale 3 the edge is 4.5, with
      // probes at 4.45 and 4.55. Their radius of 0.01 is too small to bridge the 0.05 gap.
      EXPECT_EQ(physics.overlapSphere({edge - 0.05f, 0, z}, 0.01f).size(), 1u);
      EXPECT_EQ(physics.overlapSphere({edge + 0.05f, 0, z}, 0.01f).size(), 0u);
    }
    // Earlier shapes stay in the scene, so the next one is placed well beyond the largest reach of
    // 4.5 to keep the counts at one or zero.
    z += 20;
  }
}

TEST_F(PhysicsFixture, ClosestPointOnEachShape) {
  Object& b = place("Box", {10, 0, 0}, box({2, 4, 6}));
  b.transform().setEulerAngles({0, 90, 0});  // local +Z (depth 6) now lies along world +X
  Object& s = place("Sphere", {0, 10, 0},
                    {.shape = ColliderShape::Sphere, .center = {0, 1, 0}, .radius = 1});
  // The scale also doubles the collider's local centre offset, from 1 to 2, which puts the centre
  // at 10 + 2 = 12.
  s.transform().setLocalScale(vec3(2));  // radius 2 around (0, 12, 0)
  Object& c = place("Capsule", {0, 0, 10},
                    {.shape = ColliderShape::Capsule, .radius = 0.5f, .height = 3, .direction = 0});
  struct Case {
    Object* object;
    vec3 point, expected;
  };
  // After its turn the box spans 3 units either way in X, 2 in Y and 1 in Z, so (10, 5, 5) clamps
  // to (10, 2, 1). The capsule ends at x = 1.5, and a point above its straight part drops to the
  // side at y = 0.5.
  const std::vector<Case> cases = {
      {&b, {20, 0, 0}, {13, 0, 0}},
      {&b, {10, 5, 5}, {10, 2, 1}},
      {&b, {10.5f, 0.5f, 0.2f}, {10.5f, 0.5f, 0.2f}},  // inside: the point itself
      {&s, {0, 22, 0}, {0, 14, 0}},
      {&s, {0, 12.5f, 0}, {0, 12.5f, 0}},
      {&c, {5, 0, 10}, {1.5f, 0, 10}},
      {&c, {0.5f, 3, 10}, {0.5f, 0.5f, 10}},
  };
  for (const Case& k : cases) {
    // No sync follows the turn and the scaling above, yet the expected points include both.
    const vec3 got = physics.closestPoint(*k.object->getComponent<Collider>(), k.point);
    EXPECT_NEAR(glm::distance(got, k.expected), 0.0f, 1e-4f)
        << k.object->name() << " " << got.x << "," << got.y << "," << got.z;
  }
}
