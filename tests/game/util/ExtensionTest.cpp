// The small helpers: arithmetic, random picks, delayed calls, value animation and conditional
// subscriptions.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/camera/CameraRig.h"
#include "engine/core/Engine.h"
#include "engine/tween/Tweens.h"
#include "game/util/ActionExtensions.h"
#include "game/util/Extension.h"
#include "support/Frames.h"

using namespace game;
using engine::vec3;

namespace {

// Has no behaviour of its own: it is a live component for the helpers to start routines on, to
// shake and to deactivate.
struct Host : engine::Component {};

// gtest builds a new fixture for each TEST_F, so time scale, tweens and scene objects don't carry
// over between tests. The constructor loads a scene whose only object carries the host, so `host`
// is set before a test body runs; the scene owns it and the pointer is only borrowed.
struct ExtensionTest : ::testing::Test, support::FrameSteps<ExtensionTest> {
  engine::Engine engine{engine::EngineOptions{}};
  Host* host = nullptr;
  ExtensionTest() {
    engine.scene().load(
        [&](engine::Scene& s) { host = &s.createObject("Host").addComponent<Host>(); });
  }
};

}  // namespace

TEST(Extension, Arithmetic) {
  // A zero component is left out of the mean: (2 + 4) / 2 = 3, not 6 / 3 = 2. With no zero among
  // them, all three count: 12 / 3 = 4.
  EXPECT_FLOAT_EQ(Extension::Mean(vec3(2, 4, 0)), 3);
  EXPECT_FLOAT_EQ(Extension::Mean(vec3(2, 4, 6)), 4);
  // The input's y becomes the result's z, the result's y is 0, and the input's z (9) is dropped.
  EXPECT_EQ(Extension::Vec2ToVec3(vec3(1, 2, 9)), vec3(1, 0, 2));
  // A zero divisor leaves its component as it was, so y stays 6 instead of becoming infinite.
  EXPECT_EQ(Extension::DivideByVector(vec3(6, 6, 6), vec3(2, 0, 3)), vec3(3, 6, 2));
  struct Case {
    float current, min, max, result;
  };
  // The first two cases have their bounds reversed, min 10 above max 0. The minimum wins there: 5
  // and -1 both give 10.
  for (Case c :
       {Case{5, 10, 0, 10}, {-1, 10, 0, 10}, {11, 0, 10, 10}, {-1, 0, 10, 0}, {4, 0, 10, 4}}) {
    EXPECT_EQ(Extension::Clamp(c.current, c.min, c.max), c.result) << c.current;
    EXPECT_EQ(Extension::Clamp(int(c.current), int(c.min), int(c.max)), int(c.result));
  }
}

TEST(Extension, RandomPicksStayInRange) {
  engine::Random random(7);
  const std::vector<int> values{10, 20, 30, 40};
  for (int i = 0; i < 200; ++i) {
    // An end of 3 allows indexes 0 to 2, so 40 must not turn up in any of the 200 draws.
    const int v = Extension::GetRandomElementEnd(values, 3, random);
    EXPECT_TRUE(v == 10 || v == 20 || v == 30) << "the end index itself is excluded";
    const vec3 p = RandomPositionFromVector::FindClosePosition(vec3(1, 2, 3), 2.5f, random);
    EXPECT_NEAR(glm::length(p - vec3(1, 2, 3)), 2.5f, 1e-4f) << "on the sphere, never inside";
  }
  EXPECT_THROW(Extension::GetRandomElementEnd(values, 100, random), std::out_of_range);
}

TEST_F(ExtensionTest, DelayedCallsWaitScaledTimeAndDieWithTheirHost) {
  int calls = 0;
  Extension::CallWithDelay(
      *host, [&] { ++calls; }, 0.5f);
  engine.time().setTimeScale(0);
  frames(60);
  EXPECT_EQ(calls, 0) << "a time scale of 0 holds the call";
  // At double speed the 0.5 s delay takes 0.25 s of frame time, 15 frames at 60 a second. The
  // checks after 14 and 16 frames bracket that moment without depending on the exact frame.
  engine.time().setTimeScale(2);
  frames(14);
  EXPECT_EQ(calls, 0);
  frames(2);
  EXPECT_EQ(calls, 1);
  frames(60);
  EXPECT_EQ(calls, 1) << "once";

  Extension::Test(
      *host, [&] { ++calls; }, 0.1f);
  // The time scale is still 2, so the 60 frames go far past the 0.1 s delay; only the deactivation
  // can be what stops the call.
  host->object().setActive(false);
  frames(60);
  EXPECT_EQ(calls, 1) << "a deactivated host's pending call is never made";
}

TEST_F(ExtensionTest, SetParentWithDelayKeepsTheWorldPosition) {
  engine::Object& parent = engine.scene().createObject("Parent");
  parent.transform().setPosition(vec3(5, 0, 0));
  engine::Object& child = engine.scene().createObject("Child");
  child.transform().setPosition(vec3(1, 1, 1));
  host->startRoutine(Extension::SetParentWithDelay(child.transform(), &parent.transform(), 0.25f));
  // 0.25 s is 15 frames, so the child still has no parent after 14 and has one after 16.
  frames(14);
  EXPECT_EQ(child.transform().parent(), nullptr);
  frames(2);
  EXPECT_EQ(child.transform().parent(), &parent.transform());
  // The parent stands at x = 5, so a child that kept its local position instead would now be at
  // (6, 1, 1).
  EXPECT_EQ(child.transform().position(), vec3(1, 1, 1));

  // A parent destroyed meanwhile counts as none: nothing happens.
  engine::Object& gone = engine.scene().createObject("Gone");
  engine::Object& other = engine.scene().createObject("Other");
  host->startRoutine(Extension::SetParentWithDelay(other.transform(), &gone.transform(), 0.1f));
  engine.scene().destroy(gone);
  frames(20);
  EXPECT_EQ(other.transform().parent(), nullptr);
}

TEST_F(ExtensionTest, LerpToValueRisesThenHandsOutTheEndValueOnceAfterTheShakeStarted) {
  std::vector<float> values;
  std::vector<int> tweensOnHostAtCall;
  // Notes the host's running tweens at the moment of each call, which shows whether the shake had
  // started before or after a value was handed out.
  auto record = [&](float v) {
    values.push_back(v);
    tweensOnHostAtCall.push_back(engine.tweens().count(host->transform()));
  };
  host->startRoutine(Extension::LerpToValue(engine.time(), 0, 100, 1.0f, record, host));
  frames(70);
  ASSERT_GE(values.size(), 60u);
  for (size_t i = 1; i < values.size(); ++i) EXPECT_LE(values[i - 1], values[i]);
  EXPECT_LT(values[values.size() - 2], 100.0f);
  EXPECT_EQ(values.back(), 100.0f);
  EXPECT_EQ(std::count(values.begin(), values.end(), 100.0f), 1);
  EXPECT_EQ(tweensOnHostAtCall.back(), 1) << "the shake runs when the end value is handed out";
  EXPECT_EQ(tweensOnHostAtCall.front(), 0);

  values.clear();
  // No frame is run before the check: startRoutine itself must run the routine as far as the end
  // value.
  host->startRoutine(Extension::LerpToValue(engine.time(), 3, 7, 0, record, nullptr));
  EXPECT_EQ(values, std::vector<float>{7.0f}) << "no time: straight to the end value";

  // A shaken component destroyed during the count counts as none: no shake, still the end value.
  values.clear();
  auto& label = engine.scene().createObject("Label").addComponent<Host>();
  // The routine runs on the host and the label is only what it would shake, so destroying the
  // label doesn't end the count.
  host->startRoutine(Extension::LerpToValue(engine.time(), 0, 10, 0.2f, record, &label));
  engine.scene().destroy(label.object());
  frames(20);
  EXPECT_EQ(values.back(), 10.0f);
  EXPECT_EQ(std::count(values.begin(), values.end(), 10.0f), 1);
}

TEST_F(ExtensionTest, FieldOfViewStepsOncePerFrameAndStopsShortOfTheEnd) {
  auto& rig = engine.scene().createObject("Rig").addComponent<engine::CameraRig>();
  rig.fieldOfView = 40;
  Extension::FieldOfView(rig, 60, 0);
  frames(3);
  EXPECT_EQ(rig.fieldOfView, 40.0f) << "a delay of 0 changes nothing";

  Extension::FieldOfView(rig, 60, 0.5f);
  // The 0.5 s change takes about 30 frames; 40 make sure it has ended, so the value checked is its
  // final one.
  frames(40);
  EXPECT_GT(rig.fieldOfView, 59.0f);
  EXPECT_LT(rig.fieldOfView, 60.0f) << "the last value is computed from an elapsed time below 0.5";
}

namespace {
// Shared by the free functions below, and so by both tests that use them; each test sets the
// values it relies on before its first raise.
int fired = 0;
bool open = false;
void onFire() { ++fired; }
// Adds the argument instead of 1, so the total shows how many handlers ran for a given raise.
void onFireWith(int v) { fired += v; }
bool isOpen() { return open; }
bool never() { return false; }
bool isBig(int v) { return v > 10; }
}  // namespace

TEST(ActionExtensions, ConditionIsCheckedAtEachFiringAndUnSubWithFindsTheSamePair) {
  fired = 0;
  open = false;
  engine::Event<> plain;
  ActionExtensions::SubWith(plain, onFire, isOpen);
  plain.raise();
  EXPECT_EQ(fired, 0);
  open = true;
  plain.raise();
  EXPECT_EQ(fired, 1);
  ActionExtensions::UnSubWith(plain, onFire, never);
  plain.raise();
  EXPECT_EQ(fired, 2) << "another condition names another subscription";
  ActionExtensions::UnSubWith(plain, onFire, isOpen);
  plain.raise();
  EXPECT_EQ(fired, 2);
  ActionExtensions::UnSubWith(plain, onFire, isOpen);  // nothing left: no change
  EXPECT_TRUE(plain.empty());

  struct Door {
    bool unlocked = false;
    int opened = 0;
    void open() { ++opened; }
    bool canOpen() const { return unlocked; }
  } door, other;
  ActionExtensions::SubWith(plain, {&door, &Door::open}, {&door, &Door::canOpen});
  // Same method and same condition as the line above, on another object. Removing the door's pair
  // must leave this one, so `other` is opened by both raises and `door` only by the first.
  ActionExtensions::SubWith(plain, {&other, &Door::open}, {&door, &Door::canOpen});
  door.unlocked = true;
  plain.raise();
  ActionExtensions::UnSubWith(plain, {&door, &Door::open}, {&door, &Door::canOpen});
  plain.raise();
  EXPECT_EQ(door.opened, 1);
  EXPECT_EQ(other.opened, 2);

  fired = 0;
  engine::Event<int> withArg;
  ActionExtensions::SubWith<int>(withArg, onFireWith, isBig);
  // isOpen takes no argument although the event carries one, and `open` is still true from above.
  // So 5 passes this condition alone, while 20 passes both and adds 40: 5 + 40 = 45.
  ActionExtensions::SubWith<int>(withArg, onFireWith, isOpen);
  withArg.raise(5);
  EXPECT_EQ(fired, 5) << "only the argument-free condition held";
  withArg.raise(20);
  EXPECT_EQ(fired, 45);
  // Only the isOpen pair is left, so the next 20 is added once: 45 + 20 = 65.
  ActionExtensions::UnSubWith<int>(withArg, onFireWith, isBig);
  withArg.raise(20);
  EXPECT_EQ(fired, 65);
  EXPECT_EQ(withArg.size(), 1u);
}

TEST(ActionExtensions, EachEventKeepsItsOwnWrapper) {
  fired = 0;
  open = true;
  engine::Event<> first, second;
  ActionExtensions::SubWith(first, onFire, isOpen);
  ActionExtensions::SubWith(second, onFire, isOpen);
  // The same handler and condition are subscribed to both events, so a lookup by that pair alone
  // could remove the wrong one. The single firing counted below comes from `second`.
  ActionExtensions::UnSubWith(first, onFire, isOpen);
  first.raise();
  second.raise();
  EXPECT_EQ(fired, 1);
  EXPECT_TRUE(first.empty());
  EXPECT_EQ(second.size(), 1u);
}
