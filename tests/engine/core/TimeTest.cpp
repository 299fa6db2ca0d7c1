// The clocks: a long real frame counts as at most 1/3 s, and the time scale sets how many
// physics steps a frame holds.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"

using namespace engine;

namespace {

struct Steps : Component {
  int* count;
  explicit Steps(int& c) : count(&c) {}
  void fixedUpdate() override { ++*count; }
};

struct TimeTest : ::testing::Test {
  Engine engine{EngineOptions{}};
  int steps = 0;
  TimeTest() {
    engine.scene().load([this](Scene& s) { s.createObject("Steps").addComponent<Steps>(steps); });
  }
  // Physics steps taken over `frames` frames of `delta` real time each.
  int stepsOver(int frames, Ticks delta) {
    const int before = steps;
    for (int i = 0; i < frames; ++i) engine.runFrame(delta);
    return steps - before;
  }
};

}  // namespace

TEST_F(TimeTest, ARealFrameCountsAsAtMostAThirdOfASecond) {
  Time& time = engine.time();
  const int stepped = stepsOver(1, 10 * kTicksPerSecond);  // a ten-second stall
  EXPECT_EQ(time.realTicks(), Time::kMaxDelta);
  EXPECT_EQ(time.scaledTicks(), Time::kMaxDelta);
  EXPECT_FLOAT_EQ(time.unscaledDeltaTime(), 1.0f / 3.0f);
  EXPECT_FLOAT_EQ(time.deltaTime(), 1.0f / 3.0f);
  EXPECT_EQ(stepped, 16) << "1/3 s of 0.02 s steps, the rest carried to the next frame";
  EXPECT_EQ(stepsOver(1, kTicksPerSecond / 100), 1) << "0.0133 s carried + 0.01 s";

  stepsOver(1, -kTicksPerSecond);  // a clock that went backwards is no time at all
  EXPECT_EQ(time.unscaledDeltaTime(), 0.0f);
  EXPECT_EQ(time.realTicks(), Time::kMaxDelta + kTicksPerSecond / 100);
  EXPECT_EQ(time.frameCount(), 3u);
}

TEST_F(TimeTest, TheTimeScaleSetsThePhysicsStepsOfAFrame) {
  Time& time = engine.time();
  struct Case {
    float scale;
    int steps;  // over one second of 1/60 s frames, at 0.02 s a step
  };
  for (Case c : {Case{1.0f, 50}, Case{3.0f, 150}, Case{0.5f, 25}, Case{0.0f, 0}}) {
    SCOPED_TRACE(c.scale);
    time.setTimeScale(c.scale);
    const Ticks scaledBefore = time.scaledTicks(), realBefore = time.realTicks();
    EXPECT_EQ(stepsOver(60, kHeadlessFrame), c.steps);
    EXPECT_EQ(time.realTicks() - realBefore, kTicksPerSecond) << "real time keeps its pace";
    EXPECT_EQ(time.scaledTicks() - scaledBefore, Ticks(c.scale * kTicksPerSecond));
    EXPECT_FLOAT_EQ(time.deltaTime(), c.scale / 60.0f);
  }
  // Above 1 a single frame holds several steps; the cap applies to real time, before the scale.
  time.setTimeScale(4.0f);
  EXPECT_EQ(stepsOver(1, kHeadlessFrame), 3) << "4/60 s: three steps of 0.02 s";
  time.setTimeScale(2.0f);
  EXPECT_EQ(stepsOver(1, 10 * kTicksPerSecond), 33) << "2/3 s of game time and 1/150 s carried";
  time.setTimeScale(-1.0f);
  EXPECT_EQ(time.timeScale(), 0.0f);
}
