// Routines: waits by phase and time scale, hosting, stopping, nesting and memory safety.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routines.h"
#include "support/Frames.h"

using namespace engine;

namespace {

struct Host : Component {};

struct RoutinesTest : ::testing::Test, support::FrameSteps<RoutinesTest> {
  std::vector<std::string> log;
  Engine engine{EngineOptions{}};
  Host* host = nullptr;
  void SetUp() override {
    engine.scene().load([&](Scene& s) { host = &s.createObject("Manager").addComponent<Host>(); });
  }
};

// The tag is taken by value, so the coroutine frame owns it across the wait. The log is a
// reference and must outlive the routine.
Routine waitThenLog(std::vector<std::string>& log, double seconds, std::string tag) {
  co_await WaitSeconds{seconds};
  log.push_back(tag);
}

}  // namespace

TEST_F(RoutinesTest, StartingRunsToFirstWaitAtOnce) {
  // The lambda captures nothing and gets the log as a parameter. Parameters are kept in the
  // coroutine frame, while captures would live in the lambda object, which the frame does not keep
  // alive.
  auto routine = [](std::vector<std::string>& log) -> Routine {
    log.push_back("before");
    co_await NextFrame{};
    log.push_back("after");
  };
  host->startRoutine(routine(log));
  EXPECT_EQ(log, std::vector<std::string>{"before"});
  frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"before", "after"}));
}

// A one-second wait resumes on the frame where a full second has passed, at any scale.
TEST_F(RoutinesTest, ScaledWaitsFollowTheTimeScale) {
  struct Case {
    float scale;
    int framesBefore;  // frames that pass without resuming
  };
  // At 60 frames a second a wait of one scaled second takes 60 / scale frames: 60, 30 and 120.
  // Each count is one less, and the single frame that follows must resume the routine.
  for (Case c : {Case{1.0f, 59}, Case{2.0f, 29}, Case{0.5f, 119}}) {
    log.clear();
    engine.time().setTimeScale(c.scale);
    host->startRoutine(waitThenLog(log, 1.0, "done"));
    frames(c.framesBefore);
    EXPECT_TRUE(log.empty()) << "scale " << c.scale;
    frames(1);
    EXPECT_EQ(log.size(), 1u) << "scale " << c.scale;
  }
}

TEST_F(RoutinesTest, TimeScaleZeroFreezesScaledButNotRealWaits) {
  auto real = [](std::vector<std::string>& log) -> Routine {
    co_await WaitRealSeconds{0.5};
    log.push_back("real");
  };
  engine.time().setTimeScale(0);
  host->startRoutine(waitThenLog(log, 0.1, "scaled"));
  host->startRoutine(real(log));
  // Two real seconds pass, enough for the real wait of 0.5 s, while scaled time stands at zero.
  frames(120);
  EXPECT_EQ(log, std::vector<std::string>{"real"});
  EXPECT_EQ(engine.time().time(), 0.0f);
  engine.time().setTimeScale(1);
  // The scaled wait has made no progress so far, so it needs its full 0.1 s, six frames.
  frames(6);
  EXPECT_EQ(log, (std::vector<std::string>{"real", "scaled"}));
}

TEST_F(RoutinesTest, PhysicsEndOfFrameAndUntilWaitsResumeInTheirPhases) {
  // Marks the update and late update phases in the log, so that the place where a routine resumes
  // can be read from the order of the entries.
  struct Probe : Component {
    std::vector<std::string>* log;
    void update() override { log->push_back("update"); }
    void lateUpdate() override { log->push_back("late"); }
  };
  bool flag = false;
  auto routine = [](std::vector<std::string>& log, bool& flag) -> Routine {
    co_await EndOfFrame{};
    log.push_back("endOfFrame");
    co_await NextPhysicsStep{};
    log.push_back("physics");
    // The condition holds a reference to the test's flag, so the test can change the outcome
    // between frames.
    co_await WaitUntil{[&flag] { return flag; }};
    log.push_back("until");
  };
  host->object().addComponent<Probe>().log = &log;
  // One frame runs with the probe alone, and its entries are dropped before the routine starts.
  frames(1);
  log.clear();
  host->startRoutine(routine(log, flag));
  frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"update", "late", "endOfFrame"}));
  log.clear();
  frames(1);  // this frame's accumulated time holds a 0.02 s step
  EXPECT_EQ(log, (std::vector<std::string>{"physics", "update", "late"}));
  log.clear();
  flag = true;
  frames(1);
  // The condition is tested after the updates and before the late updates. In the frame before,
  // the flag was still false, so the routine stayed suspended.
  EXPECT_EQ(log, (std::vector<std::string>{"update", "until", "late"}));
}

// A condition may stop its own routine while it runs, and still read what it captured after.
TEST_F(RoutinesTest, AConditionMayStopItsOwnRoutine) {
  RoutineHandle handle;
  bool resumed = false;
  auto routine = [](Host& host, RoutineHandle& handle, bool& resumed) -> Routine {
    WaitUntil stopping{[&host, &handle, word = std::string(40, 'x')] {
      if (!handle) return false;  // asked at once, before the start returned the handle
      host.stopRoutine(handle);
      return word.back() == 'x';
    }};
    co_await stopping;
    resumed = true;
  };
  handle = host->startRoutine(routine(*host, handle, resumed));
  frames(3);
  EXPECT_FALSE(resumed);
  EXPECT_FALSE(engine.routines().running(handle));
  EXPECT_EQ(engine.routines().count(), 0u);
}

TEST_F(RoutinesTest, AwaitingAnotherRoutineResumesWhenItEnds) {
  auto outer = [](std::vector<std::string>& log) -> Routine {
    log.push_back("outer start");
    co_await waitThenLog(log, 0.1, "inner done");
    log.push_back("outer done");
  };
  host->startRoutine(outer(log));
  // Six frames are the inner routine's 0.1 s. The outer one goes on in the same frame, without
  // waiting for another.
  frames(6);
  EXPECT_EQ(log, (std::vector<std::string>{"outer start", "inner done", "outer done"}));
}

TEST_F(RoutinesTest, DeactivatingTheHostStopsItsRoutinesAndStopByHandleWorks) {
  RoutineHandle a = host->startRoutine(waitThenLog(log, 0.5, "a"));
  RoutineHandle b = host->startRoutine(waitThenLog(log, 0.5, "b"));
  host->stopRoutine(a);
  EXPECT_FALSE(engine.routines().running(a));
  EXPECT_TRUE(engine.routines().running(b));
  host->object().setActive(false);
  // Deactivating stops the routine at once, with no frame in between. Activating the object again
  // does not bring it back: the 60 frames below are twice its wait, yet the log stays empty.
  EXPECT_FALSE(engine.routines().running(b));
  host->object().setActive(true);
  frames(60);
  EXPECT_TRUE(log.empty());
}

// Stopping one host's routines, nested ones among them, leaves every other host's running; and
// a stop that ends a nested routine's parent (both on the host) does not trip the walk.
TEST_F(RoutinesTest, StoppingAHostsRoutinesLeavesOtherHostsAlone) {
  auto outer = [](std::vector<std::string>& log, std::string tag) -> Routine {
    co_await waitThenLog(log, 0.5, tag + " inner");
    log.push_back(tag + " outer");
  };
  Host& other = host->object().addComponent<Host>();
  Host& elsewhere = engine.scene().createObject("Elsewhere").addComponent<Host>();
  host->startRoutine(outer(log, "host"));
  host->startRoutine(waitThenLog(log, 0.5, "host plain"));
  RoutineHandle kept = other.startRoutine(outer(log, "other"));
  elsewhere.startRoutine(waitThenLog(log, 0.5, "elsewhere"));
  EXPECT_EQ(engine.routines().count(), 6u);
  host->stopAllRoutines();
  EXPECT_EQ(engine.routines().count(), 3u);
  EXPECT_TRUE(engine.routines().running(kept));
  engine.scene().destroy(elsewhere);
  frames(1);
  EXPECT_EQ(engine.routines().count(), 2u);
  frames(60);
  EXPECT_EQ(log, (std::vector<std::string>{"other inner", "other outer"}));
  EXPECT_EQ(engine.routines().count(), 0u);
}

TEST_F(RoutinesTest, ThrowingRoutineEndsAloneAndIsLogged) {
  auto thrower = [](std::vector<std::string>& log) -> Routine {
    co_await NextFrame{};
    log.push_back("threw");
    throw std::runtime_error("bad ball");
  };
  host->startRoutine(thrower(log));
  host->startRoutine(waitThenLog(log, 0.1, "other"));
  // The exception is caught inside the frame loop and reported on the error stream, so the capture
  // has to start before the frames run.
  testing::internal::CaptureStderr();
  frames(10);
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(log, (std::vector<std::string>{"threw", "other"}));
  EXPECT_NE(err.find("bad ball"), std::string::npos);
  // Both the routine that threw and the one that finished are gone from the scheduler.
  EXPECT_EQ(engine.routines().count(), 0u);
}

// A figure's routine runs on the long-lived manager; the figure is destroyed while it waits.
// The routine's frame keeps the figure's memory, so touching it afterwards is safe (ASan checks)
// and the figure's Ref reads empty.
TEST_F(RoutinesTest, RoutineOutlivingItsOwnComponentIsMemorySafe) {
  struct Figure : Component {
    std::string label = "figure";
    std::vector<std::string>* log;
    // A member coroutine stores only a pointer to its component, so after the wait both the label
    // and the alive check read the component's own memory.
    Routine celebrate() {
      co_await WaitSeconds{0.2};
      log->push_back(label + (alive() ? " alive" : " gone"));
    }
  };
  Object& obj = engine.scene().createObject("Figure");
  Figure& figure = obj.addComponent<Figure>();
  figure.log = &log;
  Ref<Figure> ref = &figure;
  host->startRoutine(figure.celebrate());
  engine.scene().destroy(obj);
  frames(1);
  EXPECT_FALSE(ref);
  // The wait of 0.2 s is 12 frames, so the routine resumes well after the object was destroyed in
  // the first one.
  frames(20);
  EXPECT_EQ(log, std::vector<std::string>{"figure gone"});
}

// A component's routines take their frames from the engine's pool: a frame freed by a routine
// that ended is the next one of its size, a frame is back in the pool once its routine ends or
// stops, and a routine made but never started may outlive its engine (ASan checks the memory).
TEST_F(RoutinesTest, FramesOfComponentRoutinesComeBackToTheEnginesPool) {
  struct Figure : Component {
    std::vector<const void*> frames;
    Routine pass(int wait) {
      int inFrame = wait;  // lives in the frame: its address names the frame
      frames.push_back(&inFrame);
      for (int i = 0; i < inFrame; ++i) co_await NextFrame{};
    }
  };
  Figure& figure = engine.scene().createObject("Figure").addComponent<Figure>();
  FramePool& pool = engine.routines().frames();
  figure.startRoutine(figure.pass(1));
  EXPECT_EQ(pool.outstanding(), 1u);
  frames(2);
  EXPECT_EQ(pool.outstanding(), 0u);
  figure.startRoutine(figure.pass(1));
  RoutineHandle stopped = figure.startRoutine(figure.pass(5));
  ASSERT_EQ(figure.frames.size(), 3u);
  EXPECT_EQ(figure.frames[1], figure.frames[0]);  // reused, not allocated
  EXPECT_NE(figure.frames[2], figure.frames[1]);
  figure.stopRoutine(stopped);
  frames(2);
  EXPECT_EQ(pool.outstanding(), 0u);

  auto other = std::make_unique<Engine>(EngineOptions{});
  Figure& away = other->scene().createObject("Figure").addComponent<Figure>();
  Routine unstarted = away.pass(1);
  EXPECT_EQ(other->routines().frames().outstanding(), 1u);
  other.reset();  // the frame still holds the figure; its pool goes with the frame
}

// A static routine whose first parameter is a Ref (a figure's turn, a ball's bills) takes its
// frame from the pool of its target's engine, whether the target is a component or an object;
// a Ref already empty leaves the frame to the heap, and both kinds end cleanly.
TEST_F(RoutinesTest, FramesOfRoutinesOnARefComeFromTheTargetsPool) {
  struct Figure : Component {
    static Routine turn(Ref<Figure> figure, int wait) {
      for (int i = 0; i < wait; ++i) co_await NextFrame{};
      if (figure) figure->turns++;
    }
    static Routine fly(Ref<Object> ball) {
      co_await NextFrame{};
      if (ball) ball->setName("flown");
    }
    int turns = 0;
  };
  Object& obj = engine.scene().createObject("Figure");
  Figure& figure = obj.addComponent<Figure>();
  FramePool& pool = engine.routines().frames();
  host->startRoutine(Figure::turn(figure, 1));
  host->startRoutine(Figure::fly(obj));
  EXPECT_EQ(pool.outstanding(), 2u);
  frames(2);
  EXPECT_EQ(pool.outstanding(), 0u);
  EXPECT_EQ(figure.turns, 1);
  EXPECT_EQ(obj.name(), "flown");

  Ref<Figure> gone = &figure;
  engine.scene().destroy(obj);
  frames(1);
  host->startRoutine(Figure::turn(gone, 1));
  EXPECT_EQ(pool.outstanding(), 0u);  // from the heap
  frames(2);
}

// Each component among a routine's parameters is kept alive while the frame exists, however
// many there are.
TEST_F(RoutinesTest, EveryComponentParameterIsKeptAlive) {
  struct Figure : Component {
    std::string label;
  };
  auto routine = [](std::vector<std::string>& log, Figure& a, Figure& b, Figure& c) -> Routine {
    co_await WaitSeconds{0.1};
    log.push_back(a.label + b.label + c.label);
  };
  std::vector<Figure*> figures;
  for (const char* label : {"a", "b", "c"}) {
    Object& o = engine.scene().createObject(label);
    figures.push_back(&o.addComponent<Figure>());
    figures.back()->label = label;
  }
  host->startRoutine(routine(log, *figures[0], *figures[1], *figures[2]));
  for (Figure* f : figures) engine.scene().destroy(f->object());
  frames(10);
  EXPECT_EQ(log, std::vector<std::string>{"abc"});
}
