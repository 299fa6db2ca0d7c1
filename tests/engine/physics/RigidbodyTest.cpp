// Dynamic and kinematic bodies: gravity, forces, write-back, run-time changes.
#include <cmath>

#include "PhysicsFixture.h"

using namespace physics_test;

// Thirty frames are half a second: free fall covers about 0.5 * 9.81 * 0.25 = 1.2 units and
// reaches about 4.9 units a second, so the bounds 4.0 and -3 leave room for the stepping. At rest
// the centre lies one radius, 0.25, above the ground.
TEST_F(PhysicsFixture, ABallDroppedFromFiveUnitsComesToRestOnTheGround) {
  ground();
  Object& ball = place("Ball", {0, 5, 0}, sphere(0.25f));
  Rigidbody& body = ball.addComponent<Rigidbody>();
  EXPECT_EQ(physics.gravity(), vec3(0, -9.81f, 0));
  frame(30);
  EXPECT_LT(ball.transform().position().y, 4.0f);  // falling
  EXPECT_LT(body.velocity().y, -3.0f);
  frame(180);
  EXPECT_NEAR(ball.transform().position().y, 0.25f, 0.02f);
  EXPECT_NEAR(ball.transform().position().x, 0.0f, 1e-3f);
  EXPECT_LT(glm::length(body.velocity()), 0.05f);
}

TEST_F(PhysicsFixture, AForceAndATorqueChangeVelocityByTheExpectedAmountOverOneStep) {
  const float dt = engine.time().fixedDeltaTime();
  struct Case {
    float mass;
    vec3 force, torque;
  };
  for (const Case& c :
       {Case{1, {10, 0, 0}, {0, 0.02f, 0}}, Case{4, {0, 600, 150}, {0.1f, 0, -0.05f}}}) {
    Object& o = place("Ball", {0, 0, 0}, sphere(0.5f));
    // Gravity and angular drag are off and the spin limit is raised, so that the force and torque
    // alone decide the velocities compared below.
    Rigidbody& body = o.addComponent<Rigidbody>(RigidbodyDef{
        .mass = c.mass, .useGravity = false, .angularDrag = 0, .maxAngularVelocity = 100});
    // The first case gives 0.4 * 1 * 0.25 = 0.1, so its torque of 0.02 adds 0.2 radians per second
    // for each second it acts.
    const float inertia = 0.4f * c.mass * 0.25f;  // solid sphere: 2/5 m r^2
    body.addForce(c.force);
    body.addTorque(c.torque);
    physics.step(dt);
    EXPECT_NEAR(glm::distance(body.velocity(), c.force / c.mass * dt), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::distance(body.angularVelocity(), c.torque / inertia * dt), 0.0f, 1e-4f);
    physics.step(dt);  // a force acts for one step only
    EXPECT_NEAR(glm::distance(body.velocity(), c.force / c.mass * dt), 0.0f, 1e-4f);
    // Each step updates the velocity before the position, so both steps move the body by a * dt *
    // dt, twice that in all. Exact integration would give 1.5 times, so a change of integrator
    // shows up here.
    EXPECT_NEAR(glm::distance(o.transform().position(), 2.0f * c.force / c.mass * dt * dt), 0.0f,
                1e-4f);
    // The next case puts its ball at the same spot; the frame lets the destruction take effect
    // first, so the two never touch.
    scene.destroy(o);
    frame();
  }
}

TEST_F(PhysicsFixture, SpinIsCapped) {
  Object& o = place("Ball", {0, 0, 0}, sphere(0.12f));
  Rigidbody& body = o.addComponent<Rigidbody>(RigidbodyDef{.useGravity = false});
  // The torque is 250 long. On so small a sphere one step of it would give a spin of hundreds of
  // radians per second, far above the limit.
  body.addTorque({200, 0, -150});
  physics.step(0.02f);
  EXPECT_LE(glm::length(body.angularVelocity()), 7.0f);
  EXPECT_GT(glm::length(body.angularVelocity()), 6.9f);  // less a step of angular drag
}

TEST_F(PhysicsFixture, BodiesAddedAndRemovedAtRunTime) {
  ground();
  Object& piece = place("Piece", {0, 3, 0}, box({0.5f, 0.5f, 0.5f}));
  frame(30);
  EXPECT_EQ(piece.transform().position().y, 3.0f);  // a plain collider stays put

  Rigidbody& body = piece.addComponent<Rigidbody>();
  frame(20);
  const float fallen = piece.transform().position().y;
  EXPECT_LT(fallen, 2.8f);

  // Only the body goes, not the object or its collider. The frame after it completes the removal,
  // so the height is sampled once nothing moves the piece any more.
  scene.destroy(body);
  frame();
  const float stopped = piece.transform().position().y;
  frame(20);
  EXPECT_EQ(piece.transform().position().y, stopped);
  EXPECT_TRUE(physics.raycast(vec3(0, 10, 0), vec3(0, -1, 0)));  // the collider is still there
}

TEST_F(PhysicsFixture, KinematicBodiesFollowTheirTransformAndMovingADynamicOneTeleportsIt) {
  Object& k = place("Kinematic", {0, 2, 0}, sphere(0.5f));
  Rigidbody& kinematic = k.addComponent<Rigidbody>(RigidbodyDef{.isKinematic = true});
  kinematic.addForce({100, 0, 0});  // ignored
  frame(10);
  EXPECT_EQ(k.transform().position(), vec3(0, 2, 0));
  k.transform().setPosition({5, 2, 0});
  frame(3);
  // The probe is much smaller than the body and sits at the new place, so a hit means that the
  // collider moved along with the transform.
  EXPECT_EQ(physics.overlapSphere({5, 2, 0}, 0.1f).size(), 1u);

  Object& d = place("Dynamic", {0, 0, 10}, sphere(0.5f));
  Rigidbody& dynamic = d.addComponent<Rigidbody>(RigidbodyDef{.useGravity = false});
  dynamic.setVelocity({1, 0, 0});
  frame(6);  // 0.1 s
  EXPECT_NEAR(d.transform().position().x, 0.1f, 1e-3f);
  d.transform().setPosition({-20, 0, 10});
  frame(6);
  // The teleport keeps the velocity: 0.1 s at 1 unit a second from -20 ends at -19.9.
  EXPECT_NEAR(d.transform().position().x, -19.9f, 1e-3f);
  EXPECT_NEAR(dynamic.velocity().x, 1.0f, 1e-4f);

  // Switching to kinematic stops it; back to dynamic, it goes on at the speed it had.
  dynamic.setKinematic(true);
  const vec3 held = d.transform().position();
  frame(6);
  EXPECT_EQ(d.transform().position(), held);
  dynamic.setKinematic(false);
  frame(6);
  EXPECT_NEAR(d.transform().position().x, held.x + 0.1f, 1e-3f);
}

TEST_F(PhysicsFixture, ABodyUnderAParentWritesItsWorldPoseBack) {
  Object& parent = scene.createObject("Parent");
  parent.transform().setPosition({10, 0, 0});
  parent.transform().setEulerAngles({0, 90, 0});
  Object& child = scene.createObject("Child", &parent.transform());
  child.transform().setLocalPosition({0, 5, 0});
  child.addComponent<Collider>(sphere(0.2f));
  child.addComponent<Rigidbody>();
  frame(30);  // 0.5 s of falling: about 1.2 units
  EXPECT_NEAR(child.transform().position().x, 10.0f, 1e-3f);
  // The parent turns about Y, which leaves the child's offset along Y alone, so the fall starts at
  // (10, 5, 0) and ends near 5 - 1.23 = 3.77. Fixed steps fall slightly further than the formula,
  // by about 0.05, which the tolerance takes up.
  EXPECT_NEAR(child.transform().position().y, 5.0f - 0.5f * 9.81f * 0.5f * 0.5f, 0.1f);
}

TEST_F(PhysicsFixture, ATeleportBackToWhereTheLastStepFoundABodyStillTeleportsIt) {
  Object& ball = place("Ball", {0, 5, 0}, sphere(0.25f));
  ball.addComponent<Rigidbody>();
  for (int i = 0; i < 30; ++i) {
    ball.transform().setPosition({0, 5, 0});  // where the step before read it from
    frame();
  }
  EXPECT_GT(ball.transform().position().y, 4.9f);  // a step's fall at most, not half a second's
}

// A kinematic platform carries a box on it while it moves, and stops carrying it when it stands:
// each step's push comes from how far it went in that step, after steps of standing still too.
TEST_F(PhysicsFixture, AKinematicPlatformCarriesWhatStandsOnItOnlyWhileItMoves) {
  Object& platform = place("Platform", {0, -0.25f, 0}, box({6, 0.5f, 6}));
  platform.addComponent<Rigidbody>(RigidbodyDef{.isKinematic = true});
  Object& crate = place("Crate", {0, 0.25f, 0}, box({0.5f, 0.5f, 0.5f}));
  crate.addComponent<Rigidbody>();
  const float dt = engine.time().fixedDeltaTime();
  for (int lap = 0; lap < 2; ++lap) {
    frame(60);  // standing
    const float before = crate.transform().position().x;
    EXPECT_NEAR(crate.transform().position().x, platform.transform().position().x, 0.1f);
    for (int i = 0; i < 50; ++i) {  // one unit a second, one step at a time
      platform.transform().translate({dt, 0, 0});
      physics.step(dt);
    }
    EXPECT_GT(crate.transform().position().x - before, 0.5f) << "lap " << lap;
    const float carried = crate.transform().position().x;
    frame(60);
    EXPECT_NEAR(crate.transform().position().x, carried, 0.3f) << "lap " << lap;  // slides on
  }
}

// Bodies gone leave their room to the next ones: what is built after others of every kind came
// and went moves, bit for bit, as the same bodies in a world that never held any.
TEST(PhysicsWorlds, BodiesBuiltAfterOthersWentMoveAsInAFreshWorld) {
  PhysicsScene fresh, used;
  for (PhysicsScene* s : {&fresh, &used}) s->ground();
  {
    Object& ball = used.place("Ball", {0, 4, 0}, PhysicsScene::sphere(0.3f));
    ball.addComponent<Rigidbody>().setVelocity({2, 0, 1});
    Object& crate = used.place("Crate", {2, 1, 0}, PhysicsScene::box({1, 1, 1}));
    crate.addComponent<Rigidbody>();
    Object& pole = used.place("Pole", {-2, 1, 0}, {.shape = ColliderShape::Capsule});
    pole.addComponent<Rigidbody>(RigidbodyDef{.isKinematic = true});
    Object& zone = used.place("Zone", {0, 0.5f, 2}, PhysicsScene::box({2, 1, 2}, true));
    Object& step = used.place("Step", {3, 0.1f, 3}, PhysicsScene::box({1, 0.2f, 1}));
    used.frame(20);
    crate.transform().setLocalScale(vec3(0.5f));
    pole.transform().translate({0.5f, 0, 0});
    used.frame(20);
    for (Object* o : {&ball, &crate, &pole, &zone, &step}) used.scene.destroy(*o);
    used.frame();
  }
  struct Built {
    Object* ball;
    Object* crate;
    Object* paddle;
    Object* sleeper;  // a box left resting, until a wall appears where it lies
  };
  auto build = [](PhysicsScene& s) {
    Object& ball = s.place("Ball", {0.2f, 3, 0}, PhysicsScene::sphere(0.25f));
    ball.addComponent<Rigidbody>().setAngularVelocity({0, 0, 3});
    Object& crate = s.place("Crate", {1, 0.5f, 0}, PhysicsScene::box({0.6f, 0.6f, 0.6f}));
    crate.transform().setEulerAngles({0, 30, 0});
    crate.addComponent<Rigidbody>();
    Object& paddle = s.place("Paddle", {-1, 0.4f, 0}, PhysicsScene::box({0.2f, 0.8f, 2}));
    paddle.addComponent<Rigidbody>(RigidbodyDef{.isKinematic = true});
    Object& sleeper = s.place("Sleeper", {0, 0.25f, 6}, PhysicsScene::box({0.5f, 0.5f, 0.5f}));
    sleeper.addComponent<Rigidbody>();
    return Built{&ball, &crate, &paddle, &sleeper};
  };
  const Built a = build(fresh), b = build(used);
  const float dt = fresh.engine.time().fixedDeltaTime();
  for (int i = 0; i < 260; ++i) {
    if (i >= 30 && i < 90)  // the paddle sweeps the crate along, after standing still
      for (const Built* w : {&a, &b}) w->paddle->transform().translate({0.05f, 0, 0});
    if (i == 200)
      for (PhysicsScene* s : {&fresh, &used})
        s->place("Wall", {0.6f, 0.5f, 6}, PhysicsScene::box({1, 1, 1}));
    fresh.physics.step(dt);  // step by step: the two engines' frames fall apart in time
    used.physics.step(dt);
    for (auto part : {&Built::ball, &Built::crate, &Built::sleeper}) {
      ASSERT_EQ((a.*part)->transform().position(), (b.*part)->transform().position()) << i;
      ASSERT_EQ((a.*part)->transform().rotation(), (b.*part)->transform().rotation()) << i;
    }
  }
  EXPECT_LT(a.sleeper->transform().position().x, -0.1f);  // pushed out of the wall
  EXPECT_GT(a.crate->transform().position().x, 1.5f);     // pushed
}
