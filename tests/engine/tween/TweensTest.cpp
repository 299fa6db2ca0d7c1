// Tweens driven by the real frame loop at 60 frames a second.
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "support/Frames.h"

using namespace engine;

namespace {

// An empty component, used as a tween target that can be destroyed while its object stays.
struct Plain : Component {};

// Gives each test a new engine with two root objects, A and B, at the origin. FrameSteps supplies
// the frames() and seconds() calls that move the engine on.
struct TweensTest : ::testing::Test, support::FrameSteps<TweensTest> {
  Engine engine{EngineOptions{}};
  Object* a = nullptr;
  Object* b = nullptr;

  TweensTest() {
    engine.scene().load([&](Scene& s) {
      a = &s.createObject("A");
      b = &s.createObject("B");
    });
  }
  Tweens& tweens() { return engine.tweens(); }
};

void expectNear(vec3 actual, vec3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace

// OutQuad at half time is 1 - 0.5 * 0.5 = 0.75, so x has covered 7.5 of 10 and z -3 of -4. The end
// is compared exactly, because the last step must write the target itself and not a rounded blend.
// One second is 60 frames, and the final one counts as an update too.
TEST_F(TweensTest, MoveFollowsTheDefaultOutQuadAndEndsExactlyOnTarget) {
  int updates = 0, completions = 0;
  tweens()
      .move(a->transform(), vec3(10, 0, -4), 1.0f)
      .onUpdate([&] { ++updates; })
      .onComplete([&] { ++completions; });
  seconds(0.5f);
  expectNear(a->transform().position(), vec3(7.5f, 0, -3), 1e-3f);
  seconds(0.5f);
  EXPECT_EQ(a->transform().position(), vec3(10, 0, -4));
  EXPECT_EQ(updates, 60);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(tweens().running(), 0);
}

TEST_F(TweensTest, KillAndCompleteActOnEveryTweenOfTheTargetOnly) {
  struct Case {
    const char* name;
    int action;  // 0 kill, 1 complete with callbacks, 2 complete without
    vec3 position, scale;
    int completions;
  };
  // The expected values follow from 0.2 s of a one-second linear tween: x goes 0 to 4 and stands
  // at 0.8, the scale goes 1 to 5 and stands at 1.8. A kill leaves them there, while a complete
  // jumps to the ends.
  const Case cases[] = {
      {"kill", 0, vec3(0.8f, 0, 0), vec3(1.8f), 0},
      {"complete with callbacks", 1, vec3(4, 0, 0), vec3(5), 2},
      {"complete without callbacks", 2, vec3(4, 0, 0), vec3(5), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Hides the fixture's engine, so no tween or time carries over from the case before.
    Engine engine{EngineOptions{}};
    Object *x = nullptr, *other = nullptr;
    engine.scene().load([&](Scene& s) {
      x = &s.createObject("X");
      other = &s.createObject("Other");
    });
    Tweens& tw = engine.tweens();
    int completions = 0, otherCompletions = 0;
    tw.move(x->transform(), vec3(4, 0, 0), 1).setEase(Ease::Linear).onComplete([&] { ++completions; });
    tw.scale(x->transform(), 5, 1).setEase(Ease::Linear).onComplete([&] { ++completions; });
    tw.move(other->transform(), vec3(0, 8, 0), 1).setEase(Ease::Linear).onComplete([&] {
      ++otherCompletions;
    });
    for (int i = 0; i < 12; ++i) engine.runFrame(kHeadlessFrame);  // 0.2 s
    // The kill is given the transform and the complete the object; both must find the same two
    // tweens, the move and the scale.
    int n = c.action == 0 ? tw.kill(x->transform()) : tw.complete(*x, c.action == 1);
    EXPECT_EQ(n, 2);
    expectNear(x->transform().position(), c.position, 1e-3f);
    expectNear(x->transform().localScale(), c.scale, 1e-3f);
    EXPECT_EQ(completions, c.completions);
    EXPECT_EQ(tw.count(*x), 0);
    // Another second passes the end of all three tweens: one still alive on X would show in its
    // position, and the one on the other object gets to finish.
    for (int i = 0; i < 60; ++i) engine.runFrame(kHeadlessFrame);
    expectNear(x->transform().position(), c.position, 1e-3f);  // nothing moves it any more
    EXPECT_EQ(completions, c.completions);
    EXPECT_EQ(other->transform().position(), vec3(0, 8, 0));
    EXPECT_EQ(otherCompletions, 1);
  }
}

TEST_F(TweensTest, KeptAliveTweenSurvivesItsEndUntilKilled) {
  float value = 0;
  int completions = 0;
  Tween t = tweens()
                .floatTo([&] { return value; }, [&](float v) { value = v; }, 1, 0.25f)
                .setKeepAlive()
                .onComplete([&] { ++completions; });
  // A getter and a setter name no object, so the target is set by hand for count() and complete()
  // to find the tween.
  t.setTarget(*a);
  seconds(1);
  EXPECT_EQ(value, 1.0f);
  EXPECT_EQ(completions, 1);
  // With keep-alive, active and finished are both true: the tween has reached its end but its
  // handle still works.
  EXPECT_TRUE(t.active());
  EXPECT_TRUE(t.finished());
  EXPECT_EQ(tweens().count(*a), 1);
  EXPECT_EQ(tweens().complete(*a), 0);  // already at its end: nothing to complete
  EXPECT_EQ(completions, 1);
  t.kill();
  EXPECT_FALSE(t.active());
  EXPECT_EQ(tweens().count(*a), 0);
}

TEST_F(TweensTest, TweenOnADestroyedObjectDiesWithoutCallbacks) {
  Plain* holder = &b->addComponent<Plain>();
  int calls = 0;
  Tween onTransform = tweens().move(a->transform(), vec3(1), 1).onComplete([&] { ++calls; });
  float value = 0;
  Tween onComponent = tweens()
                          .floatTo([&] { return value; }, [&](float v) { value = v; }, 1, 1)
                          .onUpdate([&] { ++calls; })
                          .setTarget(*holder);
  frames(1);
  // Drops the updates of the first frame, so that what is counted starts with the frame of the
  // destroy.
  calls = 0;
  engine.scene().destroy(*a);
  // Only the component goes here; object B stays, so the value tween must end through its
  // component target.
  engine.scene().destroy(*holder);
  frames(1);  // destruction takes effect at the end of this frame
  frames(70);
  EXPECT_EQ(calls, 1);  // the value tween's step in the frame of the destroy, none after
  EXPECT_FALSE(onTransform.active());
  EXPECT_FALSE(onComponent.active());
  EXPECT_EQ(tweens().running(), 0);
}

// Ended tweens leave an object's list from its middle and ends, and their slots move to
// another object; destroying the first object ends exactly its own remaining tweens.
TEST_F(TweensTest, DestructionEndsOnlyTheObjectsOwnTweensAfterSlotsWereReused) {
  // The order of creation matters: the tweens that end within half a second are the first, third
  // and fifth of A's list, which takes entries out at both ends and in the middle. The two that
  // last 5 s stay between them.
  Tween shortest = tweens().moveX(a->transform(), 1, 0.1f);
  Tween longer = tweens().moveY(a->transform(), 1, 5);
  Tween middle = tweens().moveZ(a->transform(), 1, 0.2f);
  Tween longest = tweens().scale(a->transform(), 2, 5);
  Tween last = tweens().rotate(a->transform(), vec3(0, 90, 0), 0.3f);
  seconds(0.5f);  // the short ones end and are swept
  EXPECT_FALSE(shortest.active() || middle.active() || last.active());
  Tween other1 = tweens().moveX(b->transform(), 3, 5);  // into freed slots
  Tween other2 = tweens().moveY(b->transform(), 3, 5);
  Tween other3 = tweens().moveZ(b->transform(), 3, 5);
  Tween again = tweens().moveX(a->transform(), -1, 5);
  // These are longer, longest and again; the three on B must not be counted.
  EXPECT_EQ(tweens().count(*a), 3);
  engine.scene().destroy(*a);
  frames(1);
  EXPECT_FALSE(longer.active() || longest.active() || again.active());
  EXPECT_TRUE(other1.active() && other2.active() && other3.active());
  // A wrongly linked slot would show here as one of B's tweens ended along with A, or one of A's
  // left running.
  EXPECT_EQ(tweens().running(), 3);
  engine.scene().destroy(*b);
  frames(1);
  EXPECT_EQ(tweens().running(), 0);
}

TEST_F(TweensTest, PunchOscillatesAndReturnsExactlyToItsStart) {
  struct Case {
    int vibrato;
    float elasticity;
    Ease ease;
  };
  // Elasticity limits the swing to the far side of the start: 1 allows the full -0.25, 0.1 allows
  // -0.025, and 0 none at all.
  const Case cases[] = {{10, 1, Ease::OutQuad}, {1, 0.1f, Ease::InOutBounce}, {4, 0, Ease::Linear}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.vibrato);
    // Unequal axes show that the punch is added to the starting scale and that this scale comes
    // back unchanged.
    a->transform().setLocalScale(vec3(1, 2, 3));
    tweens().punchScale(a->transform(), vec3(0.25f), 0.5f, c.vibrato, c.elasticity).setEase(c.ease);
    float largest = 0, smallest = 0;
    // Thirty frames are the whole half second of the punch, so after the loop the scale must be
    // exactly the start.
    for (int i = 0; i < 30; ++i) {
      frames(1);
      float d = a->transform().localScale().x - 1;
      largest = std::max(largest, d);
      smallest = std::min(smallest, d);
    }
    EXPECT_GT(largest, 0.1f);
    EXPECT_LE(largest, 0.25f + 1e-6f);
    EXPECT_GE(smallest, -0.25f * c.elasticity - 1e-6f);
    EXPECT_EQ(a->transform().localScale(), vec3(1, 2, 3));
  }
}

TEST_F(TweensTest, JumpPeaksAtItsHeightAndLandsExactlyOnItsEnd) {
  struct Case {
    float power;
    int jumps;
  };
  // The last case splits one second into three hops of 20 frames, so a top falls on the tenth
  // frame of each.
  for (Case c : {Case{7, 1}, Case{13, 1}, Case{2, 3}}) {
    SCOPED_TRACE(c.jumps);
    a->transform().setPosition(vec3(1, 0.5f, 2));
    const vec3 end(-3, 0.5f, 8);
    tweens().jump(a->transform(), end, c.power, c.jumps, 1.0f).setEase(Ease::Linear);
    // Starts below any height the jump can reach, so the first frame replaces it.
    float peak = -1e9f;
    for (int i = 0; i < 60; ++i) {
      frames(1);
      vec3 p = a->transform().position();
      // Start and end share the height 0.5, so what is left after taking it off is the arc alone.
      peak = std::max(peak, p.y - 0.5f);
      // The plane motion is a straight line at an even pace.
      float t = float(i + 1) / 60;
      // At frame 30, for example, t is 0.5, which puts x at -1 and z at 5, whatever the number of
      // hops.
      EXPECT_NEAR(p.x, 1 + (-4) * t, 1e-3f);
      EXPECT_NEAR(p.z, 2 + 6 * t, 1e-3f);
    }
    // The tolerance grows with the power: 0.026 for a jump of 13.
    EXPECT_NEAR(peak, c.power, c.power * 2e-3f);
    EXPECT_EQ(a->transform().position(), end);
  }
}

TEST_F(TweensTest, TimeScaleZeroFreezesTweensAndTheirCallbacks) {
  int updates = 0;
  tweens().moveX(a->transform(), 6, 1).setEase(Ease::Linear).onUpdate([&] { ++updates; });
  seconds(0.5f);
  engine.time().setTimeScale(0);
  const float x = a->transform().position().x;
  const int before = updates;
  seconds(2);
  EXPECT_EQ(a->transform().position().x, x);
  EXPECT_EQ(updates, before);
  // Half of the tween is left, and a quarter second at double speed covers exactly that half
  // second.
  engine.time().setTimeScale(2);
  seconds(0.25f);
  EXPECT_EQ(a->transform().position().x, 6.0f);
}

TEST_F(TweensTest, DelayedRelativeTweenStartsFromWhereTheObjectIsWhenTheDelayEnds) {
  tweens().move(a->transform(), vec3(1, 0, 0), 0.5f).setRelative().setDelay(0.5f).setEase(Ease::Linear);
  seconds(0.25f);
  EXPECT_EQ(a->transform().position(), vec3(0));
  // Moves the object during the wait. The start is read when the delay ends, so the relative (1,
  // 0, 0) is added to (0, 3, 0); a start read at creation would lose the 3.
  a->transform().setPosition(vec3(0, 3, 0));
  // A quarter second of delay and half a second of motion remain, so one second is enough.
  seconds(1);
  EXPECT_EQ(a->transform().position(), vec3(1, 3, 0));
}

// Each tween must write its own axis and leave the rest as it finds it; writing a whole position
// would undo the other's step. After one second y is halfway through its two seconds, at -1.5. A
// has no parent, so local and world positions agree.
TEST_F(TweensTest, PerAxisMovesLeaveTheOtherAxesToOtherTweens) {
  tweens().moveX(a->transform(), 4, 1).setEase(Ease::Linear);
  tweens().moveLocalY(a->transform(), -3, 2).setEase(Ease::Linear);
  seconds(1);
  expectNear(a->transform().position(), vec3(4, -1.5f, 0), 1e-3f);
  seconds(1);
  EXPECT_EQ(a->transform().position(), vec3(4, -3, 0));
}

TEST_F(TweensTest, RotationTakesTheFastestPath) {
  a->transform().setEulerAngles(vec3(0, 350, 0));
  tweens().rotate(a->transform(), vec3(0, 30, 0), 1).setEase(Ease::Linear);
  seconds(0.5f);
  // Halfway along the 40 degrees through 0, not the 320 the other way round.
  EXPECT_NEAR(deltaAngle(a->transform().eulerAngles().y, 10), 0, 0.05f);
  seconds(0.5f);
  // deltaAngle compares around the circle, so an angle reported as -330 would count as 30 as well.
  EXPECT_NEAR(deltaAngle(a->transform().eulerAngles().y, 30), 0, 1e-3f);
}

TEST_F(TweensTest, LookAtTurnsToFaceThePoint) {
  a->transform().setPosition(vec3(1, 0, 1));
  tweens().lookAt(a->transform(), vec3(4, 0, -2), 0.1f);
  seconds(0.2f);
  // From (1, 0, 1) to (4, 0, -2) the direction is (3, 0, -3), which is normalized because
  // forward() has length one.
  expectNear(a->transform().forward(), glm::normalize(vec3(3, 0, -3)));
}

TEST_F(TweensTest, ShakeStaysWithinItsStrengthAndEndsOnItsStart) {
  a->transform().setLocalPosition(vec3(5, 5, 5));
  // The strength is per axis: x may stray by 1, y by 2, and z not at all, which is why z is
  // compared exactly.
  tweens().shakePosition(a->transform(), 0.5f, vec3(1, 2, 0), {.vibrato = 20});
  float moved = 0;
  for (int i = 0; i < 30; ++i) {
    frames(1);
    vec3 d = a->transform().localPosition() - vec3(5);
    EXPECT_LE(std::abs(d.x), 1 + 1e-5f);
    EXPECT_LE(std::abs(d.y), 2 + 1e-5f);
    EXPECT_EQ(d.z, 0.0f);
    moved = std::max(moved, glm::length(d));
  }
  // The bounds above would also pass for an object standing still, so this asks for real movement.
  EXPECT_GT(moved, 0.3f);
  EXPECT_EQ(a->transform().localPosition(), vec3(5));
}

TEST_F(TweensTest, ValueTweensDriveAnySetter) {
  vec4 colour(1, 0, 0, 1);
  float fill = 0;
  tweens().to<vec4>([&] { return colour; }, [&](vec4 c) { colour = c; }, vec4(0, 0, 1, 0), 0.5f);
  // Being relative, the 0.4 is added to the starting value, which is 0 here.
  tweens().floatTo([&] { return fill; }, [&](float v) { fill = v; }, 0.4f, 0.5f).setRelative();
  seconds(0.5f);
  EXPECT_EQ(colour, vec4(0, 0, 1, 0));
  EXPECT_FLOAT_EQ(fill, 0.4f);
}

// Callbacks, getters and setters keep what they capture, move-only captures and ones too large
// to keep in place included, until their tween is gone, however it ends; then they let go.
TEST_F(TweensTest, CallbacksHoldTheirCapturesUntilTheirTweenIsGone) {
  for (bool large : {false, true}) {
    for (bool killed : {false, true}) {
      const std::string name = std::string(large ? "large" : "small") + (killed ? " killed" : "");
      auto token = std::make_shared<int>(0);
      std::array<char, 96> padding{};  // more than a callback keeps in place
      float fill = 0;
      // Neither tween is stepped before the kills below, so the killed runs must leave fill and
      // the token at 0.
      Tween move = tweens().move(a->transform(), vec3(1), 0.5f);
      Tween value = tweens().floatTo([token] { return float(*token); },
                                     [token, &fill](float v) { fill = v; }, 1, 0.5f);
      if (large) {
        // The unique_ptr makes the closure move-only, so it can be stored just by moving it.
        move.onComplete([token, padding, owned = std::make_unique<int>(2)] {
          *token += *owned + padding[0];
        });
        value.onUpdate([token, padding] { *token += padding[1]; });
      } else {
        move.onComplete([token, owned = std::make_unique<int>(2)] { *token += *owned; });
        value.onUpdate([token] { *token += 0; });  // holds a share, as the large one does
      }
      if (killed) {
        move.kill();
        value.kill();
      }
      // Five shares: the local token, the getter, the setter, the completion callback and the
      // update callback. A kill does not drop them at once; they are still held until frames run.
      EXPECT_EQ(token.use_count(), 5) << name;
      seconds(0.6f);
      // Completion adds the owned 2, the padding being zero. A killed tween must not call it, so
      // the token stays at 0.
      EXPECT_EQ(*token, killed ? 0 : 2) << name;
      EXPECT_EQ(fill, killed ? 0.0f : 1.0f) << name;
      // The tweens are gone by now, so the local share is the last one.
      EXPECT_EQ(token.use_count(), 1) << name;
    }
  }
}

TEST_F(TweensTest, ThrowingCallbacksAreContainedAndTheTweenGoesOn) {
  int completions = 0;
  tweens()
      .moveX(a->transform(), 1, 0.1f)
      .onUpdate([] { throw std::runtime_error("update"); })
      .onComplete([&] {
        ++completions;
        throw std::runtime_error("complete");
      });
  // Steps in the same frames as the throwing tween and must not be cut short by it.
  tweens().moveX(b->transform(), 2, 0.1f);
  seconds(0.2f);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(a->transform().position().x, 1.0f);
  EXPECT_EQ(b->transform().position().x, 2.0f);
}

TEST_F(TweensTest, CallbackMayKillItsOwnTweenAndStartAnother) {
  // The shape of a fill bar: a kept-alive tween whose update step completes the bar and starts
  // the next fill from inside the callback.
  float fill = 0;
  int periods = 0;
  // A std::function rather than auto, because the update callback inside it has to call it by name
  // to start the next fill.
  std::function<void(float)> fillTo = [&](float to) {
    // Brings a fill that is still under way to its end without callbacks, so two never write the
    // same float.
    tweens().complete(*b, false);
    tweens()
        .floatTo([&] { return fill; }, [&](float v) { fill = v; }, to, 0.2f)
        .setKeepAlive()
        .setTarget(*b)
        .onUpdate([&] {
          if (fill < 1) return;
          // Kills the tween whose callback is running. It has to come before the restart, or the
          // complete() in fillTo would find the old fill, and the reset to 0 has to come before it
          // too, so the next fill starts from empty.
          tweens().kill(*b);
          ++periods;
          fill = 0;
          fillTo(0.5f);
        });
  };
  fillTo(1);
  seconds(1);
  // The first fill reaches 1 after 0.2 s and counts one period; the second stops at 0.5, below the
  // check, and stays counted because it is kept alive.
  EXPECT_EQ(periods, 1);
  EXPECT_EQ(fill, 0.5f);
  EXPECT_EQ(tweens().count(*b), 1);
}

TEST_F(TweensTest, HandleOfAFinishedTweenNeverReachesTheTweenThatReusesItsSlot) {
  Tween old = tweens().moveX(a->transform(), 1, 0.05f);
  seconds(0.1f);
  EXPECT_FALSE(old.active());
  tweens().moveX(b->transform(), 1, 1).setEase(Ease::Linear);
  // Had any of these calls reached the new tween, it would have been eased otherwise, held back
  // for 5 s or killed, and could not stand at 0.5 halfway.
  old.setEase(Ease::InExpo).setDelay(5);
  old.kill();
  seconds(0.5f);
  EXPECT_NEAR(b->transform().position().x, 0.5f, 1e-3f);
}

TEST_F(TweensTest, DelayChangedWhileWaitingCountsTheWaitSoFar) {
  Tween t = tweens().moveX(a->transform(), 6, 1).setEase(Ease::Linear).setDelay(1);
  seconds(0.25f);
  t.setDelay(0.5f);  // a quarter second of it has passed
  seconds(0.25f);
  // The quarter second before the change and the one after make up the new delay of 0.5, so the
  // motion is just about to start.
  EXPECT_EQ(a->transform().position().x, 0.0f);
  EXPECT_EQ(t.elapsed(), 0.0f);
  seconds(0.5f);
  EXPECT_NEAR(a->transform().position().x, 3, 1e-3f);
  // Elapsed time leaves out the delay: half a second of motion after a full second on the clock.
  EXPECT_NEAR(t.elapsed(), 0.5f, 1e-6f);
}

TEST_F(TweensTest, RotationMidpointsAreHalfTheTurnForSmallAndLargeAngles) {
  // Tiny turns blend straight, larger ones follow the arc; both must land halfway.
  for (float degrees : {0.02f, 1.0f, 90.0f, 179.0f}) {
    SCOPED_TRACE(degrees);
    // glm takes w first, so this is no rotation, and the turn measured is exactly the angle under
    // test.
    a->transform().setRotation(quat(1, 0, 0, 0));
    tweens().rotate(a->transform(), vec3(0, degrees, 0), 1).setEase(Ease::Linear);
    seconds(0.5f);
    EXPECT_NEAR(a->transform().eulerAngles().y, degrees / 2, 2e-3f);
    seconds(0.5f);
    EXPECT_NEAR(a->transform().eulerAngles().y, degrees, 2e-3f);
  }
}

TEST_F(TweensTest, UserCodeMayStartKillAndCompleteHundredsOfTweensWhileThePoolIsFull) {
  // Getters, setters and callbacks are user code: a counted-up label punches from its setter, a
  // finished fill starts the next. Each starts hundreds of tweens while every slot is taken, so
  // the pool grows under the tween that is calling out.
  enum class Where { Getter, Setter, Update, Complete };
  // Together with the four places above this makes 20 combinations, run one by one below.
  enum class What { Start, KillOthers, CompleteOthers, KillSelf, CompleteSelf };
  constexpr int kOthers = 300;
  for (Where where : {Where::Getter, Where::Setter, Where::Update, Where::Complete}) {
    for (What what : {What::Start, What::KillOthers, What::CompleteOthers, What::KillSelf,
                      What::CompleteSelf}) {
      SCOPED_TRACE(testing::Message() << "where " << int(where) << ", what " << int(what));
      Engine engine{EngineOptions{}};
      Object *self = nullptr, *others = nullptr, *started = nullptr;
      engine.scene().load([&](Scene& s) {
        self = &s.createObject("Self");
        others = &s.createObject("Others");
        started = &s.createObject("Started");
      });
      Tweens& tw = engine.tweens();
      int otherCompletions = 0;
      // Sized before the loop and not resized after, since the getters and setters hold references
      // to its elements.
      std::vector<float> otherValues(kOthers, 0.0f);
      // These take 2 s and the run lasts 1 s, so unless the action ends them all 300 are still
      // there at the end.
      for (float& v : otherValues)
        tw.floatTo([&v] { return v; }, [&v](float x) { v = x; }, 1, 2)
            .setTarget(*others)
            .onComplete([&] { ++otherCompletions; });
      float value = 0;
      int completions = 0, startedCompletions = 0;
      bool acted = false;
      // Declared ahead of act, which captures it by reference and needs it to kill or complete the
      // driver from within.
      Tween driver;
      auto act = [&](Where here) {
        // Acts once, at the first call from the chosen place. The place is tested first, so calls
        // from the other places do not use up the one turn.
        if (here != where || std::exchange(acted, true)) return;
        switch (what) {
          case What::Start:
            // Starts 600 tweens, half of them with an update callback and half with a completion.
            // At 0.3 s they end in time even when started by the driver's completion at 0.5 s.
            for (int i = 0; i < kOthers; ++i) {
              tw.moveLocalX(started->transform(), 5, 0.3f).onUpdate([] {});
              tw.floatTo([] { return 0.0f; }, [](float) {}, 1, 0.3f)
                  .onComplete([&] { ++startedCompletions; });
            }
            break;
          case What::KillOthers: tw.kill(*others); break;
          case What::CompleteOthers: tw.complete(*others); break;
          case What::KillSelf: driver.kill(); break;
          case What::CompleteSelf: driver.complete(); break;
        }
      };
      // The handle is assigned when the whole chain returns. Killing from the getter relies on
      // this: the start value is first read on a later frame, when driver already names the tween.
      driver = tw.floatTo(
                     [&] {
                       act(Where::Getter);
                       return value;
                     },
                     [&](float v) {
                       value = v;
                       act(Where::Setter);
                     },
                     1, 0.5f)
                   .setTarget(*self)
                   .onUpdate([&] { act(Where::Update); })
                   .onComplete([&] {
                     ++completions;
                     act(Where::Complete);
                   });
      for (int i = 0; i < 60; ++i) engine.runFrame(kHeadlessFrame);

      // A kill from the completion callback comes too late to matter: the value is at its end and
      // the completion has been counted.
      const bool killed = what == What::KillSelf && where != Where::Complete;
      // Completed from inside its own update callback, a tween goes to its end value and calls
      // nothing more; from its completion callback, it is already complete.
      const bool quiet = what == What::CompleteSelf && where == Where::Update;
      EXPECT_TRUE(acted);
      EXPECT_EQ(value == 1.0f, !killed) << value;
      // Completing from the getter or the setter still gives one completion, neither lost nor
      // called twice.
      EXPECT_EQ(completions, killed || quiet ? 0 : 1);
      EXPECT_FALSE(driver.active());
      EXPECT_EQ(startedCompletions, what == What::Start ? kOthers : 0);
      // Any other action starts nothing, so this object stays at 0.
      EXPECT_EQ(started->transform().localPosition().x, what == What::Start ? 5.0f : 0.0f);
      if (what == What::KillOthers) {
        EXPECT_EQ(tw.count(*others), 0);
        EXPECT_EQ(otherCompletions, 0);
      } else if (what == What::CompleteOthers) {
        EXPECT_EQ(tw.count(*others), 0);
        EXPECT_EQ(otherCompletions, kOthers);
        EXPECT_EQ(otherValues.back(), 1.0f);
      } else {
        EXPECT_EQ(tw.count(*others), kOthers);
      }
    }
  }
}

// A running tween with no callback steps in its kind's own loop; one with an update callback
// stays in the ordered list. Both must write the same values on every frame, end on the same
// frame and report the same time, for every kind the loops take.
TEST_F(TweensTest, TweensInTheirKindsLoopWriteWhatTheOrderedListWould) {
  // The float reference is for the kind that moves a value in place; the transform kinds ignore
  // it.
  struct Case {
    const char* name;
    std::function<Tween(Tweens&, Transform&, float&)> start;
  };
  const std::vector<Case> cases = {
      {"move", [](Tweens& t, Transform& x, float&) { return t.move(x, vec3(3, -2, 7), 0.8f); }},
      {"local move",
       [](Tweens& t, Transform& x, float&) { return t.moveLocal(x, vec3(-1, 4, 2), 0.8f); }},
      {"scale",
       [](Tweens& t, Transform& x, float&) {
         return t.scale(x, vec3(2, 0.5f, 3), 0.8f).setEase(Ease::OutBack);
       }},
      {"rotate",
       [](Tweens& t, Transform& x, float&) { return t.rotate(x, vec3(10, 170, -30), 0.8f); }},
      {"local rotate",
       [](Tweens& t, Transform& x, float&) {
         return t.rotateLocal(x, vec3(0, 0.01f, 0), 0.8f);  // a turn small enough to blend
       }},
      {"look at",
       [](Tweens& t, Transform& x, float&) { return t.lookAt(x, vec3(4, 1, -6), 0.8f); }},
      {"float",
       [](Tweens& t, Transform&, float& v) {
         return t.floatTo(v, 9.5f, 0.8f).setEase(Ease::InOutSine);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Object& looped = engine.scene().createObject("Looped");
    Object& ordered = engine.scene().createObject("Ordered");
    // Both objects start from the same pose, which is not the default, so a loop that took a wrong
    // start would be seen at once.
    for (Object* o : {&looped, &ordered}) {
      o->transform().setLocalPosition(vec3(1, 2, 3));
      o->transform().setLocalEulerAngles(vec3(0, 30, 0));
    }
    float loopedValue = 0.25f, orderedValue = 0.25f;
    // Keep-alive lets the handles answer for elapsed and finished after the end: 0.8 s is 48
    // frames and the loop runs 50.
    Tween plain = c.start(tweens(), looped.transform(), loopedValue).setKeepAlive();
    Tween watched = c.start(tweens(), ordered.transform(), orderedValue).setKeepAlive();
    // The callback does nothing; having one is what keeps this tween in the ordered list.
    watched.onUpdate([] {});
    for (int frame = 0; frame < 50; ++frame) {
      frames(1);
      const Transform &l = looped.transform(), &o = ordered.transform();
      // Compared exactly, not nearly: both paths must do the same arithmetic, including on the
      // last step.
      ASSERT_EQ(l.localPosition(), o.localPosition()) << "frame " << frame;
      ASSERT_EQ(l.localRotation(), o.localRotation()) << "frame " << frame;
      ASSERT_EQ(l.localScale(), o.localScale()) << "frame " << frame;
      ASSERT_EQ(loopedValue, orderedValue) << "frame " << frame;
      ASSERT_EQ(plain.elapsed(), watched.elapsed()) << "frame " << frame;
      ASSERT_EQ(plain.finished(), watched.finished()) << "frame " << frame;
    }
    EXPECT_TRUE(plain.finished());
    // Kept-alive tweens stay until killed, and the float ones point at locals that end with this
    // pass.
    plain.kill();
    watched.kill();
  }
}

// Calls on a looped tween's handle reach it as they would any other, and a second tween on its
// object still writes after it, being the later one.
TEST_F(TweensTest, LoopedTweensAnswerTheirHandlesAndYieldToLaterTweens) {
  Tween first = tweens().move(a->transform(), vec3(10, 0, 0), 2.0f);
  frames(2);  // running, in the loop
  first.setEase(Ease::Linear);
  int completed = 0;
  first.onComplete([&] { ++completed; });
  frames(1);
  // Lasts 30 frames and shares the object with the first tween, which still has most of its 120 to
  // go.
  tweens().move(a->transform(), vec3(0, 5, 0), 0.5f);
  frames(29);
  // After 29 frames the later tween is one step short of its end.
  EXPECT_NE(a->transform().position(), vec3(0, 5, 0));
  frames(1);  // the later one ends, written after the first
  EXPECT_EQ(a->transform().position(), vec3(0, 5, 0));
  // The first tween has run 33 frames by now, so 90 more take it past its 120.
  frames(90);
  EXPECT_EQ(a->transform().position(), vec3(10, 0, 0));  // the first outlived the later one
  EXPECT_EQ(completed, 1);

  Tween alone = tweens().scale(b->transform(), 3.0f, 1.0f);
  frames(3);
  alone.complete();
  // Checked with no frame in between: complete() itself must write the end value, though the tween
  // was in the loop.
  EXPECT_EQ(b->transform().localScale(), vec3(3.0f));
  EXPECT_FALSE(alone.active());
  Tween stopped = tweens().scale(b->transform(), 1.0f, 1.0f);
  frames(3);
  // Taken in mid-run, so a step written after the kill would change it.
  const vec3 at = b->transform().localScale();
  stopped.kill();
  frames(3);
  EXPECT_EQ(b->transform().localScale(), at);
}

// A float moved in place ends silently with its owner, which the tween names as its target.
TEST_F(TweensTest, FloatMovedInPlaceEndsWithItsTarget) {
  struct Owner : Component {
    float fill = 0.0f;
  };
  Owner& owner = a->addComponent<Owner>();
  float outside = 0.0f;
  // This form writes straight into the float it is given, so the float has to outlive the tween.
  Tween own = tweens().floatTo(owner.fill, 1.0f, 1.0f).setEase(Ease::Linear);
  // The float belongs to the test, but with the owner as target the tween must end when the owner
  // does.
  tweens().floatTo(outside, 1.0f, 1.0f).setEase(Ease::Linear).setTarget(owner);
  frames(30);
  EXPECT_NEAR(owner.fill, 0.5f, 1e-6f);
  EXPECT_EQ(outside, owner.fill);
  own.kill();  // it has no target: killed by hand before its owner goes
  engine.scene().destroy(owner);
  frames(1);
  // Read after the frame of the destroy, because a tween still steps in that frame and stops from
  // the next one on.
  const float left = outside;
  frames(10);
  EXPECT_EQ(outside, left);
  EXPECT_EQ(tweens().running(), 0);
}
