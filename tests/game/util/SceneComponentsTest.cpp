// The small scene components: following and copying rotations, lifecycle events, re-parenting
// on a timer, swerve, swipe, dragging with the pointer and keeping an object on a collider.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "game/util/BasicFollowToTarget.h"
#include "game/util/BasicRotateToTarget.h"
#include "game/util/ClassicEvents.h"
#include "game/util/ColliderClamp.h"
#include "game/util/DragObject.h"
#include "game/util/SetParent.h"
#include "game/util/SetUnparent.h"
#include "game/util/Swerve.h"
#include "game/util/Swipe.h"
#include "support/Frames.h"

using namespace game;
using engine::vec3;

namespace {

// Exercises small scene components in a headless engine, by building a scene, stepping frames, and
// checking transforms or component state. Each test hands a builder to load, which also runs one
// frame, then moves a target, injects pointer or key input, or destroys an object, and steps again
// before checking. Object pointers caught in the builder are valid only until the next load, so
// tests that loop over cases fetch them afresh each time. Input needs a frame after each injection
// for the components to see it.
struct SceneParts : ::testing::Test, support::FrameSteps<SceneParts> {
  engine::Engine engine{engine::EngineOptions{}};
  void load(const engine::Scene::Builder& build) {
    engine.scene().load(build);
    frames(1);
  }
  engine::Input& input() { return engine.input(); }
};

::testing::AssertionResult near(vec3 got, vec3 want) {
  // Each axis may differ by up to 1e-4. A NaN fails the comparison, so a broken position can't
  // pass as near.
  if (glm::all(glm::lessThanEqual(glm::abs(got - want), vec3{1e-4f})))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "at (" << got.x << ", " << got.y << ", " << got.z << "), expected (" << want.x << ", "
         << want.y << ", " << want.z << ")";
}

}  // namespace

TEST_F(SceneParts, FollowingKeepsTheStartingOffsetAndClampsTheLerp) {
  struct Case {
    // A lerp of 2 acts as 1 and lands in one step on (10, 5, 0) + (1, 2, 3) + (0, 1, 0) = (11, 8,
    // 3). A lerp of -1 acts as 0, so the follower stays at (1, 2, 3).
    float lerp;
    vec3 after;  // the follower, once the target has moved to (10, 5, 0) and one step has run
  };
  // Follower at (1, 2, 3), target at the origin: offset (1, 2, 3), follow offset (0, 1, 0).
  for (Case c : {Case{2, {11, 8, 3}}, Case{1, {11, 8, 3}}, Case{-1, {1, 2, 3}}}) {
    SCOPED_TRACE(c.lerp);
    engine::Object *target = nullptr, *follower = nullptr;
    load([&](engine::Scene& s) {
      target = &s.createObject("Target");
      follower = &s.createObject("Follower");
      follower->transform().setPosition({1, 2, 3});
      auto& follow = follower->addComponent<BasicFollowToTarget>();
      follow.target = *target;
      follow.lerpValue = c.lerp;
      follow.followOffset = {0, 1, 0};
    });
    frames(3);  // the offset is measured after the first physics step
    target->transform().setPosition({10, 5, 0});
    // A frame need not contain a physics step, so frames run until fixed time has moved on.
    // Checking after a fixed single frame could read the follower before it had followed.
    const float before = engine.time().fixedTime();
    while (engine.time().fixedTime() == before) frames(1);
    EXPECT_TRUE(near(follower->transform().position(), c.after));
  }
}

TEST_F(SceneParts, FollowingAHeightItDoesNotFollowStaysAtTheOffsets) {
  engine::Object *target = nullptr, *follower = nullptr;
  load([&](engine::Scene& s) {
    target = &s.createObject("Target");
    target->transform().setPosition({0, 4, 0});
    follower = &s.createObject("Follower");
    follower->transform().setPosition({0, 6, -5});
    auto& follow = follower->addComponent<BasicFollowToTarget>();
    follow.target = *target;
    follow.y = false;
    follow.followOffset = {0, 0.5f, 0};
  });
  frames(3);  // measured
  for (float height : {4.0f, -30.0f, 100.0f}) {
    // The other axes still follow: x is 3 + 0 and z is 1 - 5 = -4, whatever the height.
    target->transform().setPosition({3, height, 1});
    frames(4);
    // Offset measured as (0, 2, -5): the height is offset.y + followOffset.y.
    EXPECT_TRUE(near(follower->transform().position(), {3, 2.5f, -4}));
  }
}

TEST_F(SceneParts, FollowingAfterUpdatesLeavesTheFollowOffsetOutAndNoTargetMovesNothing) {
  engine::Object *target = nullptr, *late = nullptr, *lonely = nullptr;
  load([&](engine::Scene& s) {
    target = &s.createObject("Target");
    late = &s.createObject("Late");
    late->transform().setPosition({0, 1, 0});
    auto& follow = late->addComponent<BasicFollowToTarget>();
    follow.target = *target;
    follow.updateMethod = BasicFollowToTarget::AfterUpdates;
    // Large enough to show if it were added: the follower would end at (7, 6, 5) instead of (2, 1,
    // 0).
    follow.followOffset = {5, 5, 5};
    engine::Object& parent = s.createObject("Parent");
    parent.transform().setPosition({7, 7, 7});
    lonely = &s.createObject("Lonely", &parent.transform());
    lonely->transform().setLocalPosition({1, 1, 1});
    // It is built at (8, 8, 8) in the world, the parent's (7, 7, 7) plus its local (1, 1, 1). With
    // autoTarget set and no target given, the local offset is gone after the first frames.
    lonely->addComponent<BasicFollowToTarget>().autoTarget = true;
  });
  frames(3);
  target->transform().setPosition({2, 0, 0});
  frames(1);
  EXPECT_TRUE(near(late->transform().position(), {2, 1, 0}));
  EXPECT_TRUE(near(lonely->transform().position(), {7, 7, 7})) << "sits at its parent's origin";
  // The component still refers to this object, so the frames that follow check that it copes with
  // a target destroyed under it.
  engine.scene().destroy(*target);
  frames(3);
  EXPECT_TRUE(near(late->transform().position(), {2, 1, 0})) << "a destroyed target counts as none";
}

TEST_F(SceneParts, RotatingToATargetCopiesTheChosenAxesWithTheStartingDifference) {
  engine::Object *target = nullptr, *copier = nullptr;
  load([&](engine::Scene& s) {
    target = &s.createObject("Target");
    target->transform().setEulerAngles({0, 10, 0});
    copier = &s.createObject("Copier");
    copier->transform().setEulerAngles({20, 40, 0});
    auto& rotate = copier->addComponent<BasicRotateToTarget>();
    rotate.target = *target;
    rotate.y = true;
  });
  // The differences were already measured in the frame that load ran: 20 on x and 40 - 10 = 30 on
  // y. If x were copied too, it would read 30 + 20 = 50.
  target->transform().setEulerAngles({30, 40, 0});
  frames(1);
  // y follows (40 + 30); x does not (0 + 20).
  const vec3 e = copier->transform().eulerAngles();
  EXPECT_NEAR(e.x, 20, 1e-3f);
  EXPECT_NEAR(e.y, 70, 1e-3f);
  EXPECT_NEAR(e.z, 0, 1e-3f);
}

TEST_F(SceneParts, ClassicEventsFireOnCreationEnableAndDisable) {
  // Shared: the disable event fires once more when the engine goes, after this test's locals.
  auto log = std::make_shared<std::vector<std::string>>();
  auto out = log;
  engine::Object* o = nullptr;
  load([&](engine::Scene& s) {
    o = &s.createObject("Events");
    auto& events = o->addComponent<ClassicEvents>();
    // Subscribing after addComponent is early enough, since the awake and enable events fire only
    // once the builder has set the handlers.
    events.onAwakeEvent.subscribe([out] { out->push_back("awake"); });
    events.onEnableEvent.subscribe([out] { out->push_back("enable"); });
    events.onDisableEvent.subscribe([out] { out->push_back("disable"); });
  });
  o->setActive(false);
  o->setActive(true);
  // Awake comes once, while enable comes both at creation and on reactivation.
  EXPECT_EQ(*log, (std::vector<std::string>{"awake", "enable", "disable", "enable"}));
}

TEST_F(SceneParts, SetParentAndSetUnparentWorkTheirListsOnATimer) {
  engine::Object *a = nullptr, *b = nullptr, *parent = nullptr, *gone = nullptr;
  engine::Object *held = nullptr, *holder = nullptr, *placed = nullptr;
  load([&](engine::Scene& s) {
    parent = &s.createObject("Parent");
    parent->transform().setPosition({10, 0, 0});
    a = &s.createObject("A");
    a->transform().setPosition({1, 2, 3});
    b = &s.createObject("B");
    gone = &s.createObject("Gone");
    auto& setter = s.createObject("Setter").addComponent<SetParent>();
    setter.delayForStart = 0.5f;
    // The number in each entry is a wait counted from the entry before it, not from the start, so
    // the order of the list matters.
    setter.objectsClassList = {{*a, *parent, 0.5f}, {*gone, *parent, 0}, {*b, *parent, 1.0f}};

    holder = &s.createObject("Holder");
    holder->transform().setPosition({0, 5, 0});
    held = &s.createObject("Held", &holder->transform());
    held->transform().setLocalPosition({1, 0, 0});
    placed = &s.createObject("Placed", &holder->transform());
    auto& unparent = s.createObject("Unparent").addComponent<SetUnparent>();
    unparent.firstWaitDelay = 0.5f;
    unparent.unparentBetweenDelay = 1.0f;
    unparent.willUnparentObjects = {*held, *placed};
  });
  // Destroyed after load's frame, while the timer is already waiting, so the list holds a dead
  // entry by the time its turn comes.
  engine.scene().destroy(*gone);
  // Checked between the moments: A at 1.0 s (0.5 + 0.5), the gone entry skipped, B at 2.0 s;
  // Held at 0.5 s, Placed a second later.
  struct Check {
    // Seconds since load returned. Each check sits a quarter second from the nearest move, so the
    // extra frame run by load can't tip a result.
    float at;
    bool aMoved, bMoved, heldFree, placedFree;
  };
  float now = 0;
  for (Check c : {Check{0.25f, false, false, false, false}, Check{0.75f, false, false, true, false},
                  Check{1.25f, true, false, true, false}, Check{1.75f, true, false, true, true},
                  Check{2.25f, true, true, true, true}}) {
    // Steps only the difference from the last check, for example 0.75 - 0.25 = 0.5 s, which is 30
    // frames.
    seconds(c.at - now);
    now = c.at;
    SCOPED_TRACE(c.at);
    EXPECT_EQ(a->transform().parent() == &parent->transform(), c.aMoved);
    EXPECT_EQ(b->transform().parent() == &parent->transform(), c.bMoved);
    EXPECT_EQ(held->transform().parent() == nullptr, c.heldFree);
    EXPECT_EQ(placed->transform().parent() == nullptr, c.placedFree);
  }
  // A now hangs under a parent at x = 10, so keeping its world position means its local x became
  // -9.
  EXPECT_TRUE(near(a->transform().position(), {1, 2, 3})) << "world positions kept";
  // Held was at (0, 5, 0) + (1, 0, 0) while under its holder, and stays there once freed.
  EXPECT_TRUE(near(held->transform().position(), {1, 5, 0}));
}

TEST_F(SceneParts, SwerveFollowsThePointerOnXAndNeverPassesItsClamp) {
  // The demo scenes' name for the same control behaves the same.
  for (bool demo : {false, true}) {
    SCOPED_TRACE(demo);
    engine::Object* o = nullptr;
    load([&](engine::Scene& s) {
      o = &s.createObject("Runner");
      o->transform().setPosition({0, 1, 2});
      if (demo)
        o->addComponent<SwerveDemo>();
      else
        o->addComponent<Swerve>();
    });
    // The press gets a frame of its own, so the next move is measured from x = 500.
    input().injectPointer(true, {500, 500});
    frames(1);
    // The pointer also rises 20 px, yet y stays at 1 in the check below: only sideways movement
    // counts.
    input().injectPointerPosition({600, 520});
    frames(1);
    EXPECT_TRUE(near(o->transform().position(), {1, 1, 2})) << "100 px times 0.01";
    // Five more moves of 100 px would carry x from 1 to 6 without the clamp. The limit is checked
    // after each frame, so a brief overshoot would fail too.
    for (int i = 0; i < 5; ++i) {
      input().injectPointerPosition({600.0f + 100.0f * float(i + 1), 520});
      frames(1);
      EXPECT_LE(o->transform().position().x, 2.5f);
    }
    EXPECT_TRUE(near(o->transform().position(), {2.5f, 1, 2}));
    // One jump of 5100 px asks for 51 units to the left, and the object must stop at the other
    // limit within that same frame.
    input().injectPointerPosition({-4000, 520});
    frames(1);
    EXPECT_TRUE(near(o->transform().position(), {-2.5f, 1, 2}));
    input().injectPointer(false, {-4000, 520});
    frames(1);
    // Were the pointer still held, this move of 4000 px to the right would pull the object off its
    // left limit.
    input().injectPointerPosition({0, 0});
    frames(1);
    EXPECT_TRUE(near(o->transform().position(), {-2.5f, 1, 2})) << "released: no move";
  }
}

TEST_F(SceneParts, SwipeLatchesWhenThePointerLeavesItsSquareUntilRelease) {
  Swipe* swipe = nullptr;
  load([&](engine::Scene& s) {
    swipe = &s.createObject("Swipe").addComponent<Swipe>();
    swipe->swipeRange = 50;
  });
  struct Step {
    engine::vec2 at;
    bool stopTouch;
  };
  input().injectPointer(true, {300, 300});
  frames(1);
  EXPECT_FALSE(swipe->stopTouch);
  // The range is inclusive and taken per axis: (350, 350) is exactly 50 away on both and still
  // inside, though about 71 away in a straight line. At (300, 351) the distance is 51 and the flag
  // sets. The last two points are back inside the square, yet the flag holds.
  for (Step step : {Step{{340, 250}, false}, Step{{350, 350}, false}, Step{{300, 351}, true},
                    Step{{300, 300}, true}, Step{{251, 300}, true}}) {
    input().injectPointerPosition(step.at);
    frames(1);
    EXPECT_EQ(swipe->stopTouch, step.stopTouch) << step.at.x << "," << step.at.y;
  }
  input().injectPointer(false, {300, 300});
  frames(1);
  EXPECT_FALSE(swipe->stopTouch);
  // A frame passes before the move so that (800, 800) becomes the new press point; the move to x =
  // 700 is then 100 px away, twice the range.
  input().injectPointer(true, {800, 800});
  frames(1);
  input().injectPointerPosition({700, 800});  // sideways from the new press point
  frames(1);
  EXPECT_TRUE(swipe->stopTouch);
}

TEST_F(SceneParts, ADraggedObjectKeepsItsGrabbedPointUnderThePointerAtItsDepth) {
  engine::Object* box = nullptr;
  engine::Camera* camera = nullptr;
  DragObject* drag = nullptr;
  load([&](engine::Scene& s) {
    engine::Object& view = s.createObject("Main Camera");
    view.tag = "MainCamera";
    view.transform().setPosition({0, 0, -10});
    camera = &view.addComponent<engine::Camera>();
    box = &s.createObject("Box");
    box->transform().setPosition({1, 0, 0});
    // With size 2 around (1, 0, 0), the box's front face lies at z = -1, towards the camera at z =
    // -10.
    box->addComponent<engine::Collider>(engine::ColliderDef{.size = vec3{2.0f}});
    drag = &box->addComponent<DragObject>();
  });
  // A point on the front face, away from the box's centre, so a drag that snapped the centre to
  // the pointer would fail the checks below.
  const engine::vec2 grab = engine::vec2(camera->worldToScreenPoint({1.5f, 0.5f, -1}));
  input().injectPointer(true, grab);
  frames(1);
  // The test never hands a camera to the component; it has found this one by itself.
  EXPECT_EQ(drag->Camera(), camera);
  // Both positions are relative to the first grab point, not to each other, so the second also
  // shows that no error builds up from the first move.
  for (engine::vec2 to : {grab + engine::vec2(120, -80), grab + engine::vec2(-300, 40)}) {
    input().injectPointerPosition(to);
    frames(1);
    const vec3 moved = box->transform().position();
    // The offset runs from the grabbed point to the object's position, so subtracting it gives
    // back the grabbed point, which must project onto the pointer.
    const vec3 under = camera->worldToScreenPoint(moved - drag->offset);
    EXPECT_NEAR(under.x, to.x, 0.05f);
    EXPECT_NEAR(under.y, to.y, 0.05f);
    // The depth is that of the box's centre, 0 - (-10) = 10, not the 9 of the face that was
    // grabbed.
    EXPECT_NEAR(camera->worldToScreenPoint(moved).z, 10, 1e-3f) << "the depth it was grabbed at";
  }
  const vec3 dropped = box->transform().position();
  input().injectPointer(false, grab);
  frames(1);
  input().injectPointer(true, {5, 5});  // misses the box
  frames(1);
  input().injectPointerPosition({500, 900});
  frames(1);
  // Compared exactly, since a press that misses must leave the position untouched.
  EXPECT_EQ(box->transform().position(), dropped);
}

TEST_F(SceneParts, ColliderClampKeepsTheObjectInsideTheVolume) {
  engine::Object* mover = nullptr;
  load([&](engine::Scene& s) {
    engine::Object& area = s.createObject("Area");
    // The volume reaches 2 units from its centre on x and 1 on y and z, which gives the limits
    // checked below.
    auto& volume = area.addComponent<engine::Collider>(
        engine::ColliderDef{.size = {4, 2, 2}, .isTrigger = true});
    mover = &s.createObject("Mover");
    auto& clamp = mover->addComponent<ColliderClamp>();
    clamp.collider = volume;
  });
  // The key counts as held until it is injected again with false, so it drives every frame of the
  // second that follows.
  input().injectKey("Right", true);
  seconds(1);
  EXPECT_TRUE(near(mover->transform().position(), {2, 0, 0}))
      << "10 units a second, stopped at x = 2";
  input().injectKey("Right", false);
  input().injectKey("Down", true);
  // Three frames at 10 units a second move y by -0.5, short of the limit at -1. This shows that
  // movement on y is free inside the volume while x rests on its edge.
  seconds(0.05f);
  EXPECT_TRUE(near(mover->transform().position(), {2, -0.5f, 0}));
  // Unclamped, y would reach -10.5.
  seconds(1);
  EXPECT_TRUE(near(mover->transform().position(), {2, -1, 0}));
}
