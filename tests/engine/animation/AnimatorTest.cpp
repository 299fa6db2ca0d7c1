// Animators playing the shipped controllers and small ones written here, on the frame loop.
#include "engine/animation/Animator.h"

#include <gtest/gtest.h>

#include <cmath>

#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/animation/Animators.h"
#include "engine/core/Engine.h"
#include "support/Frames.h"

using namespace engine;
using nlohmann::json;

namespace {

// Drives Animators through whole engine frames and checks which state they reach and which clip
// events are heard on the same object. A typical test loads a scene with one object carrying an
// Animator and this Listener, sets triggers and integers by name, steps frames, then reads back
// the state name, the parameters and the listener's record. Setting a parameter changes no state
// by itself; the transition is taken in the next frame that runs. The record pairs an event's name
// with the frame count at its arrival, so tests can check when an event came as well as how often.
// The last test runs no frames and checks the messages of rejected controllers.
struct Listener : Component {
  std::vector<std::pair<std::string, uint64_t>> heard;  // event, frame
  // Event whose arrival makes the listener switch off the Animator on its own object, from inside
  // the callback.
  std::string disableOn;
  void onAnimationEvent(const std::string& name) override {
    heard.emplace_back(name, engine().time().frameCount());
    // The event is recorded before the switch-off, so the one that causes it still counts.
    if (name == disableOn) getComponent<Animator>()->setEnabled(false);
  }
  int count(const std::string& name) const {
    return int(std::count_if(heard.begin(), heard.end(), [&](auto& h) { return h.first == name; }));
  }
};

// Needed by tests that ask engine.animators() for a controller by name; those that parse their own
// JSON don't depend on the folder.
EngineOptions withAssets() {
  EngineOptions options;
  options.assetsDir = COURTLINE_ASSETS_DIR;
  return options;
}

// A pass of half a second that lets go of the ball a quarter of a second in.
const json kPassController = json::parse(R"({
  "name": "test",
  "parameters": {"triggers": ["pass"]},
  "clips": [
    {"name": "Idle", "length": 1, "loop": true},
    {"name": "Pass", "length": 0.5,
     "events": [{"time": 0.25, "function": "PassMoment"}, {"time": 0.4, "function": "Late"}]}
  ],
  "states": [{"name": "Idle", "clip": "Idle"}, {"name": "Pass", "clip": "Pass", "next": "Idle"}],
  "transitions": [{"trigger": "pass", "to": "Pass"}]
})");

// Both pointers stay null until build() runs, so a test that steps the animator calls build()
// first.
struct AnimatorTest : ::testing::Test, support::FrameSteps<AnimatorTest> {
  Engine engine{withAssets()};
  Animator* animator = nullptr;
  Listener* listener = nullptr;

  // Tests use both pointers as soon as this returns, so they rely on load() having run the
  // callback by then. The callback moves the controller out and so is good for one run only.
  void build(std::shared_ptr<const AnimatorController> controller) {
    engine.scene().load([&](Scene& s) {
      Object& o = s.createObject("Figure");
      animator = &o.addComponent<Animator>();
      animator->setController(std::move(controller));
      listener = &o.addComponent<Listener>();
    });
  }
};

}  // namespace

TEST_F(AnimatorTest, ShippedControllersCarryTheGamesTriggersAndEvents) {
  struct Case {
    const char* file;
    std::vector<std::string> triggers, integers, events;
  };
  // The bytes C4 B1 are the dotless i in UTF-8. The literal is split after them because a hex
  // escape takes in every hex digit that follows, and the d of "dle" would become part of it.
  const Case cases[] = {
      {"figure", {"takePass", "pass", "shoot", "\xC4\xB1" "dle"},
       {"takePassRandom", "passRandom", "shootRandom"}, {"PassMoment", "ShootMoment"}},
      {"ball", {"Basket"}, {"BasketRandom"}, {"AfterBasket"}},
      {"dunker", {"Run", "Dunk"}, {}, {"SetBallFree", "EndDunk"}},
      {"miss", {"miss"}, {}, {}},
      {"slot", {"grid", "exit"}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    auto controller = engine.animators().controller(c.file);
    EXPECT_EQ(controller, engine.animators().controller(c.file));  // loaded once
    EXPECT_EQ(controller->triggers(), c.triggers);
    EXPECT_EQ(controller->integers(), c.integers);
    // A set, because several clips may carry the same event: order and repeats don't matter here,
    // whereas triggers and integers above must match in order.
    std::set<std::string> events;
    for (const AnimationClip& clip : controller->clips())
      for (const AnimationEvent& e : clip.events) events.insert(e.function);
    EXPECT_EQ(events, std::set<std::string>(c.events.begin(), c.events.end()));
  }
  // The dotless trigger is its own name.
  EXPECT_FALSE(engine.animators().controller("figure")->findTrigger("idle"));
}

TEST_F(AnimatorTest, EveryPassAndShotReleasesTheBallOncePerPlay) {
  build(engine.animators().controller("figure"));
  struct Case {
    const char* trigger;
    const char* integer;
    int variants;
    const char* event;
  };
  for (Case c : {Case{"pass", "passRandom", 5, "PassMoment"}, Case{"shoot", "shootRandom", 2, "ShootMoment"}}) {
    // All variants play on the same animator, so each play starts from the Idle state that the one
    // before it was checked to end in.
    for (int v = 0; v < c.variants; ++v) {
      SCOPED_TRACE(std::string(c.trigger) + std::to_string(v));
      // Cleared for each play, so the count below covers this variant alone.
      listener->heard.clear();
      animator->setTrigger(c.trigger);
      animator->setInteger(c.integer, v);
      frames(1);
      // The variant number is the suffix of the state's name: pass with passRandom 3 must land in
      // "Pass3". Wrapping "pass" in a std::string makes this compare text, not pointers.
      EXPECT_EQ(animator->stateName(), (c.trigger == std::string("pass") ? "Pass" : "Shoot") + std::to_string(v));
      // One and a half seconds more, enough for the play to end. A count of exactly one over the
      // whole stretch rules out both a lost and a repeated event.
      frames(90);
      EXPECT_EQ(animator->stateName(), "Idle");
      EXPECT_EQ(listener->count(c.event), 1);
    }
  }
}

TEST_F(AnimatorTest, ClipEventFiresOnceInTheFrameThatReachesItsTime) {
  struct Case {
    const char* name;
    Ticks frame;
    uint64_t firstFrame;  // frame counts are 1-based
  };
  // The frame that takes the transition also plays its full length of the clip. At 10 fps the clip
  // therefore stands at 0.1, 0.2 and 0.3 s after each frame, and the third is the first to reach
  // 0.25 s.
  const Case cases[] = {
      {"60 fps", kHeadlessFrame, 15},           // 15 / 60 s is exactly the event's time
      {"10 fps", kTicksPerSecond / 10, 3},
      {"a long frame", Time::kMaxDelta, 1},     // one frame of 1/3 s runs past 0.25 s
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Hides the fixture's engine, so that each frame length starts with its own clock, scene and
    // frame count.
    Engine engine{EngineOptions{}};
    Listener* l = nullptr;
    Animator* a = nullptr;
    engine.scene().load([&](Scene& s) {
      Object& o = s.createObject("Figure");
      a = &o.addComponent<Animator>();
      a->setController(AnimatorController::parse(kPassController, "test"));
      l = &o.addComponent<Listener>();
    });
    // The second play shows that an event which has fired is armed again when the state is entered
    // anew.
    for (int play = 0; play < 2; ++play) {
      const uint64_t start = engine.time().frameCount();
      a->setTrigger("pass");
      // Even at 60 fps, 40 frames are 0.67 s, longer than the 0.5 s clip, so the animator is back
      // in Idle before the next play.
      for (int i = 0; i < 40; ++i) engine.runFrame(c.frame);
      ASSERT_EQ(l->count("PassMoment"), play + 1);
      EXPECT_EQ(l->count("Late"), play + 1);
      // Each play adds two entries, PassMoment at 0.25 s and then Late at 0.4 s, so the releases
      // sit at indices 0 and 2. The count asserted above keeps the index in range.
      EXPECT_EQ(l->heard.at(size_t(play) * 2).second - start, c.firstFrame);
    }
  }
}

TEST_F(AnimatorTest, TimeScaleZeroFreezesTransitionsAndEvents) {
  build(AnimatorController::parse(kPassController, "test"));
  engine.time().setTimeScale(0);
  animator->setTrigger("pass");
  // With no game time passing, the trigger isn't even used up: it stays pending through all 60
  // frames.
  frames(60);
  EXPECT_EQ(animator->stateName(), "Idle");
  EXPECT_TRUE(animator->isTriggerSet("pass"));
  engine.time().setTimeScale(1);
  // Exactly 0.25 s, so the event falls due in the last of these frames. It arrives on time only if
  // the transition is taken in the first one.
  frames(15);
  EXPECT_EQ(animator->stateName(), "Pass");
  EXPECT_EQ(listener->count("PassMoment"), 1);
}

TEST_F(AnimatorTest, SpeedScalesPlaybackOnTopOfTheTimeScale) {
  build(AnimatorController::parse(kPassController, "test"));
  frames(1);
  animator->speed = 2;
  animator->setTrigger("pass");
  frames(7);  // 0.117 s of game time plays 0.233 s of the clip: not yet at the release
  EXPECT_EQ(listener->count("PassMoment"), 0);
  // The eighth frame brings the clip to 2 * 8 / 60 = 0.267 s, past the release at 0.25 s.
  frames(1);
  EXPECT_EQ(listener->count("PassMoment"), 1);
  // A negative or NaN speed holds the clip where it is.
  for (float stop : {-1.0f, std::nanf("")}) {
    animator->speed = stop;
    // Read in the middle of the clip, where any movement would show. A NaN that got into the state
    // time would fail the check too, since NaN is not equal to itself.
    const float at = animator->stateTime();
    frames(5);
    EXPECT_EQ(animator->stateTime(), at);
  }
}

TEST_F(AnimatorTest, ParametersSetWhileDisabledAreKeptUntilEnabled) {
  build(engine.animators().controller("figure"));
  animator->setEnabled(false);
  animator->setTrigger("shoot");
  animator->setInteger("shootRandom", 1);
  frames(60);
  EXPECT_EQ(animator->stateName(), "Idle");
  EXPECT_EQ(listener->count("ShootMoment"), 0);
  animator->setEnabled(true);
  // One frame is enough to use both kept values: the trigger starts the shot and the integer picks
  // variant 1.
  frames(1);
  EXPECT_EQ(animator->stateName(), "Shoot1");
  EXPECT_FALSE(animator->isTriggerSet("shoot"));
}

TEST_F(AnimatorTest, ResetTriggerCancelsAPendingTransition) {
  build(engine.animators().controller("figure"));
  animator->setTrigger("pass");
  // No frame has run since the trigger was set, so the reset leaves nothing for the next one to
  // take.
  animator->resetTrigger("pass");
  animator->setTrigger("\xC4\xB1" "dle");
  frames(1);
  EXPECT_EQ(animator->stateName(), "Idle");
  EXPECT_FALSE(animator->isTriggerSet("pass"));
}

// One transition a frame: a trigger that no transition from the current state takes stays set
// and fires once the animator reaches a state it leads from.
TEST_F(AnimatorTest, ATriggerWaitsForTheStateItLeadsFrom) {
  build(AnimatorController::parse(json::parse(R"({
    "name": "chain",
    "parameters": {"triggers": ["toB", "toC"]},
    "clips": [{"name": "Hold", "length": 1, "loop": true}],
    "states": [{"name": "A", "clip": "Hold"}, {"name": "B", "clip": "Hold"},
               {"name": "C", "clip": "Hold"}],
    "transitions": [{"from": "A", "trigger": "toB", "to": "B"},
                    {"from": "B", "trigger": "toC", "to": "C"}]
  })"), "chain"));
  animator->setTrigger("toC");
  frames(3);
  EXPECT_EQ(animator->stateName(), "A");
  EXPECT_TRUE(animator->isTriggerSet("toC"));
  animator->setTrigger("toB");
  // Both triggers are set now, but this frame may only go from A to B. Taking toC in the same
  // frame would already show C here.
  frames(1);
  EXPECT_EQ(animator->stateName(), "B");
  frames(1);
  EXPECT_EQ(animator->stateName(), "C");
  EXPECT_FALSE(animator->isTriggerSet("toC"));
}

// Parameters past the handful most controllers have, then a controller with fewer: every value
// is kept apart and starts over cleared.
TEST_F(AnimatorTest, ManyParametersKeepTheirValuesAndANewControllerClearsThem) {
  json wide = json::parse(R"({
    "name": "wide",
    "clips": [{"name": "Hold", "length": 1, "loop": true}],
    "states": [{"name": "Idle", "clip": "Hold"}, {"name": "A", "clip": "Hold"},
               {"name": "B", "clip": "Hold"}]
  })");
  for (int i = 0; i < 12; ++i) {
    // Indexing a missing key and pushing onto a null value create the object and the arrays, so
    // the JSON above needs no "parameters" entry.
    wide["parameters"]["triggers"].push_back("t" + std::to_string(i));
    wide["parameters"]["integers"].push_back("v" + std::to_string(i));
  }
  wide["transitions"] = json::parse(R"([{"trigger": "t11", "to": ["A", "B"], "variantBy": "v11"}])");
  build(AnimatorController::parse(wide, "wide"));
  // Even integers get 7 and odd ones 1. The transition reads v11, which is 1 and picks the second
  // state, B; a mix-up with an even neighbour would give 7, outside the list of two.
  for (int i = 0; i < 12; ++i) animator->setInteger("v" + std::to_string(i), i % 2 == 0 ? 7 : 1);
  animator->setTrigger("t10");
  animator->setTrigger("t11");
  EXPECT_EQ(animator->getInteger("v10"), 7);
  EXPECT_EQ(animator->getInteger("v11"), 1);
  frames(1);
  EXPECT_EQ(animator->stateName(), "B");
  EXPECT_FALSE(animator->isTriggerSet("t11"));
  EXPECT_TRUE(animator->isTriggerSet("t10"));  // no transition takes it

  animator->setController(engine.animators().controller("figure"));
  EXPECT_FALSE(animator->isTriggerSet("pass"));
  EXPECT_EQ(animator->getInteger("passRandom"), 0);
  // No frame runs between these calls, so setController() itself must do the clearing. Before the
  // change t10 was set and v10 was 7, so leftovers would show.
  animator->setController(AnimatorController::parse(wide, "wide"));
  EXPECT_FALSE(animator->isTriggerSet("t10"));
  EXPECT_EQ(animator->getInteger("v10"), 0);
}

TEST_F(AnimatorTest, VariantOutsideTheListIsAContainedErrorThatUsesUpTheTrigger) {
  build(engine.animators().controller("figure"));
  // The five variants are 0 to 4, so these lie just outside either end.
  for (int bad : {5, -1}) {
    animator->setTrigger("pass");
    animator->setInteger("passRandom", bad);
    frames(1);
    EXPECT_EQ(animator->stateName(), "Idle");
    // Were the trigger still set, the same bad variant would be tried again in the next frame.
    EXPECT_FALSE(animator->isTriggerSet("pass"));
  }
}

TEST_F(AnimatorTest, HandlerThatDisablesTheAnimatorStopsTheRestOfTheStep) {
  build(AnimatorController::parse(kPassController, "test"));
  listener->disableOn = "PassMoment";
  animator->setTrigger("pass");
  frames(1, Time::kMaxDelta);
  EXPECT_EQ(listener->count("PassMoment"), 1);
  EXPECT_EQ(listener->count("Late"), 0);
}

TEST_F(AnimatorTest, BasketClipCarriesTheBallDownThroughTheNetThenStartsTheMoney) {
  build(engine.animators().controller("ball"));
  animator->transform().setPosition(vec3(0, 3, 5));
  animator->setTrigger("Basket");
  animator->setInteger("BasketRandom", 0);
  // The clip moves the object relative to where it stood: from a height of 3 it is 0.9 lower here
  // and 1.6 lower after 36 frames, or 0.6 s.
  frames(18);  // 0.3 s: half way
  EXPECT_NEAR(animator->transform().position().y, 3 - 0.9f, 1e-4f);
  EXPECT_EQ(listener->count("AfterBasket"), 0);
  frames(18);
  EXPECT_NEAR(animator->transform().position().y, 3 - 1.6f, 1e-4f);
  EXPECT_EQ(listener->count("AfterBasket"), 1);
  Pose pose;
  animator->pose(pose);
  EXPECT_NEAR(pose.get("spin"), 360, 1e-3f);
}

TEST(AnimatorControllerAsset, FaultsNameThePathAndWhatWasExpected) {
  struct Case {
    const char* json;
    const char* message;
  };
  // Messages are matched as substrings, so all but the first leave out the file name. Paths count
  // from zero: /clips/0/channels/lean/1/0 is the time of the second key, refused because it
  // repeats the first key's time of 0.
  const Case cases[] = {
      {R"({"clips": [], "states": []})", "t.json: /name: expected a value (missing)"},
      {R"({"name": "x", "clips": [{"name": "A", "length": 1}], "states": [{"name": "S", "clip": "B"}]})",
       "/states/0/clip: expected the name of a clip (\"B\" is none)"},
      {R"({"name": "x", "clips": [{"name": "A", "length": 1, "events": [{"time": 2, "function": "F"}]}],
           "states": [{"name": "S", "clip": "A"}]})",
       "/clips/0/events/0/time: expected a time within the clip's length"},
      {R"({"name": "x", "parameters": {"triggers": ["t"]}, "clips": [{"name": "A", "length": 1}],
           "states": [{"name": "S", "clip": "A"}, {"name": "T", "clip": "A"}],
           "transitions": [{"trigger": "t", "to": ["S", "T"]}]})",
       "/transitions/0/variantBy: expected the integer that picks one of the states (missing)"},
      {R"({"name": "x", "clips": [{"name": "A", "length": 1, "channels": {"lean": [[0, 1], [0, 2]]}}],
           "states": [{"name": "S", "clip": "A"}]})",
       "/clips/0/channels/lean/1/0: expected a time after the last key"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    try {
      AnimatorController::parse(json::parse(c.json), "t.json");
      // Without this, a controller that parsed without an error would pass unnoticed.
      ADD_FAILURE() << "accepted";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}
