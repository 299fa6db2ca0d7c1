// Lifecycle and frame order, recorded into a list and compared.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"

using namespace engine;

namespace {

// Records which hooks the engine calls and in what order, and compares that list with the expected
// one. Recorder appends its name and the hook to a list owned by the Lifecycle fixture, so calls
// from several components form one sequence. A test builds a scene through load, usually clears
// the list, then steps frames or changes objects. Small components local to the tests act from
// inside their own hooks, by destroying, throwing, spawning or loading, to show what the engine
// does at once and what it puts off.
struct Recorder : Component {
  std::vector<std::string>* log;
  std::string name;
  Recorder(std::vector<std::string>& l, std::string n) : log(&l), name(std::move(n)) {}
  void note(const char* hook) { log->push_back(name + "." + hook); }
  void awake() override { note("awake"); }
  void onEnable() override { note("onEnable"); }
  void start() override { note("start"); }
  void fixedUpdate() override { note("fixedUpdate"); }
  void update() override { note("update"); }
  void lateUpdate() override { note("lateUpdate"); }
  void onDisable() override { note("onDisable"); }
  void onDestroy() override { note("onDestroy"); }
  // The new state is part of the entry, so losing focus reads "a.focus0" and regaining it
  // "a.focus1".
  void onApplicationFocus(bool f) override { note(f ? "focus1" : "focus0"); }
  void onApplicationQuit() override { note("quit"); }
};

struct Lifecycle : ::testing::Test {
  std::vector<std::string> log;  // outlives the engine, whose teardown still records
  Engine engine{EngineOptions{}};
  Scene& scene() { return engine.scene(); }
  // Each call advances the engine by the same fixed 1/60 s, which keeps the number of physics
  // steps per frame predictable.
  void frame() { engine.runFrame(kHeadlessFrame); }
};

}  // namespace

TEST_F(Lifecycle, SceneBuildRunsAwakeAndEnableInTreeOrderThenStartBeforeFirstUpdate) {
  scene().load([&](Scene& s) {
    Object& a = s.createObject("A");
    a.addComponent<Recorder>(log, "a");
    Object& b = s.createObject("B", &a.transform());
    b.addComponent<Recorder>(log, "b");
    Object& hidden = s.createObject("Hidden");
    // Inactive before the component is added, so its recorder gets no hook at all and is missing
    // from the lists below.
    hidden.setActive(false);
    hidden.addComponent<Recorder>(log, "hidden");
    log.push_back("built");
  });
  // Hooks wait until the builder has returned. Each component then gets awake and onEnable as a
  // pair before the next one's turn, parent before child.
  EXPECT_EQ(log, (std::vector<std::string>{"built", "a.awake", "a.onEnable", "b.awake", "b.onEnable"}));
  log.clear();
  frame();  // 1/60 s does not hold a 0.02 s physics step yet
  EXPECT_EQ(log, (std::vector<std::string>{"a.start", "b.start", "a.update", "b.update",
                                           "a.lateUpdate", "b.lateUpdate"}));
  log.clear();
  // Two frames add up to 2/60 = 0.033 s, enough for one step of 0.02 s, which runs ahead of the
  // updates. The start hooks do not come again.
  frame();
  EXPECT_EQ(log, (std::vector<std::string>{"a.fixedUpdate", "b.fixedUpdate", "a.update",
                                           "b.update", "a.lateUpdate", "b.lateUpdate"}));
}

TEST_F(Lifecycle, TemplateCloneWakesWholeTreeBeforeReturning) {
  // A null builder gives an empty scene to instantiate into.
  scene().load(nullptr);
  Template tmpl{"Figure", [&](Object& root) {
                  root.addComponent<Recorder>(log, "root");
                  Object& hand = root.scene().createObject("Hand", &root.transform());
                  hand.addComponent<Recorder>(log, "hand");
                  log.push_back("built");
                }};
  // The builder runs inside this call, and the hooks follow once the tree is complete. The root
  // can therefore rely on its hand being there in awake, and the caller gets a clone that is
  // already awake.
  Object& clone = scene().instantiate(tmpl, vec3(1, 2, 3), kIdentity);
  log.push_back("returned");
  EXPECT_EQ(log, (std::vector<std::string>{"built", "root.awake", "root.onEnable", "hand.awake",
                                           "hand.onEnable", "returned"}));
  EXPECT_EQ(clone.transform().position(), vec3(1, 2, 3));
  EXPECT_LT(clone.id(), 0) << "run-time objects get fresh identifiers";
}

TEST_F(Lifecycle, DestroyedObjectStaysReachableUntilFrameEndsThenReadsEmpty) {
  struct Killer : Component {
    Ref<Object> victim;
    bool sawVictim = false;
    void update() override {
      // The check for a pending destruction keeps a later update from destroying the same object
      // twice, since the reference still reads as set until the frame ends.
      if (victim && !victim->destroyPending()) scene().destroy(*victim);
      // Read after the destroy call, so it shows whether the reference survives that call.
      sawVictim = bool(victim);
    }
  };
  Killer* killer = nullptr;
  Ref<Recorder> recorder;
  scene().load([&](Scene& s) {
    Object& victim = s.createObject("Victim");
    recorder = &victim.addComponent<Recorder>(log, "victim");
    killer = &s.createObject("Killer").addComponent<Killer>();
    killer->victim = &victim;
  });
  log.clear();
  frame();
  EXPECT_TRUE(killer->sawVictim) << "still there in the frame that destroyed it";
  // The removal happens at the end of the frame, which makes onDestroy the last entry.
  EXPECT_EQ(log.back(), "victim.onDestroy");
  EXPECT_FALSE(killer->victim);
  EXPECT_FALSE(recorder);
  // Going through an emptied reference throws instead of reaching into freed memory.
  EXPECT_THROW(recorder->update(), NullReference);
}

TEST_F(Lifecycle, DeactivatingRunsDisableAndReactivatingRunsEnable) {
  Object* obj = nullptr;
  scene().load([&](Scene& s) {
    obj = &s.createObject("A");
    obj->addComponent<Recorder>(log, "a");
  });
  frame();
  log.clear();
  obj->setActive(false);
  // A frame spent inactive adds no update or lateUpdate to the list.
  frame();
  obj->setActive(true);
  // Both hooks run inside setActive itself, and waking up again does not repeat awake.
  EXPECT_EQ(log, (std::vector<std::string>{"a.onDisable", "a.onEnable"}));
}

// The life state each hook sees, from the first awake to after the destruction.
TEST_F(Lifecycle, LifeStateFollowsTheHooks) {
  struct Watcher : Component {
    std::vector<std::pair<std::string, Life>>* seen;
    // Reads the state from within the hook. The engine therefore has to switch the state before it
    // calls the hook, so onDisable already sees Awake or Paused.
    void note(const char* hook) { seen->emplace_back(hook, life()); }
    void awake() override { note("awake"); }
    void onEnable() override { note("onEnable"); }
    void start() override { note("start"); }
    void onDisable() override { note("onDisable"); }
    void onDestroy() override { note("onDestroy"); }
  };
  using Life = Component::Life;
  std::vector<std::pair<std::string, Life>> seen;
  Object* object = nullptr;
  scene().load([&](Scene& s) {
    object = &s.createObject("W");
    // The pointer has no default value and must be set here, while building, because awake uses it
    // as soon as the builder returns.
    object->addComponent<Watcher>().seen = &seen;
    EXPECT_EQ(object->life(), Object::Life::Building);
  });
  EXPECT_EQ(object->life(), Object::Life::Live);
  // This shared pointer keeps the component's memory beyond its destruction, so that its final
  // state can be read at the end.
  std::shared_ptr<Component> watcher = object->components().at(0);
  watcher->setEnabled(false);  // before its start: back to Awake
  watcher->setEnabled(true);
  frame();
  // Start has run by now, so disabling leads to Paused instead of Awake, and enabling again leads
  // straight back to Running without a second start.
  object->setActive(false);
  object->setActive(true);
  scene().destroy(*object);
  frame();
  EXPECT_EQ(seen, (std::vector<std::pair<std::string, Life>>{
                      {"awake", Life::Awake}, {"onEnable", Life::Enabled},
                      {"onDisable", Life::Awake}, {"onEnable", Life::Enabled},
                      {"start", Life::Running}, {"onDisable", Life::Paused},
                      {"onEnable", Life::Running}, {"onDisable", Life::Paused},
                      {"onDestroy", Life::Paused}}));
  EXPECT_EQ(watcher->life(), Life::Destroyed);
  EXPECT_EQ(watcher->object().life(), Object::Life::Destroyed);
}

TEST_F(Lifecycle, ExceptionInOneUpdateDoesNotStopTheNext) {
  struct Thrower : Component {
    void update() override { throw std::runtime_error("boom"); }
  };
  scene().load([&](Scene& s) {
    // Created first, so its update throws before Good has had its turn.
    s.createObject("Bad").addComponent<Thrower>();
    s.createObject("Good").addComponent<Recorder>(log, "good");
  });
  testing::internal::CaptureStderr();
  frame();
  std::string err = testing::internal::GetCapturedStderr();
  // The exception is caught per component, so the walk goes on. The report names the object, the
  // component type and the message.
  EXPECT_NE(std::find(log.begin(), log.end(), "good.update"), log.end());
  EXPECT_NE(err.find("Bad"), std::string::npos);
  EXPECT_NE(err.find("Thrower"), std::string::npos);
  EXPECT_NE(err.find("boom"), std::string::npos);
}

TEST_F(Lifecycle, FocusAndQuitReachComponentsAndQuitRunsOnce) {
  scene().load([&](Scene& s) { s.createObject("A").addComponent<Recorder>(log, "a"); });
  log.clear();
  engine.setFocus(false);
  engine.setFocus(true);
  engine.quit();
  // The second call must add nothing to the list.
  engine.quit();
  // Quitting alone calls neither onDisable nor onDestroy.
  EXPECT_EQ(log, (std::vector<std::string>{"a.focus0", "a.focus1", "a.quit"}));
}

TEST_F(Lifecycle, BuilderIdentifiersFollowThePlaceInTheScene) {
  auto build = [](Scene& s) {
    Object& court = s.createObject("Court");
    s.createObject("Slot", &court.transform());
    // Same name and same parent as the one before, yet the two must get different identifiers.
    s.createObject("Slot", &court.transform());
    s.createObject("Hoop", &court.transform());
  };
  scene().load(build);
  auto ids = [&] {
    std::vector<int> out;
    for (auto& c : scene().roots()[0]->transform().children()) out.push_back(c->id());
    return out;
  };
  std::vector<int> first = ids();
  EXPECT_NE(first[0], first[1]);
  // Runs the same builder again. The objects are new, but their identifiers must be the same as
  // before.
  scene().reload();
  EXPECT_EQ(ids(), first);
  // A new build that adds an object elsewhere keeps the others' identifiers.
  scene().load([&](Scene& s) {
    // Built first, so that Court is still root 0 for the line below and for the ids helper.
    build(s);
    s.createObject("Extra", &s.roots()[0]->transform());
  });
  std::vector<int> after = ids();
  // Extra was added as Court's last child, so dropping the last entry leaves the three original
  // ones to compare.
  after.pop_back();
  EXPECT_EQ(after, first);
  // Built objects have identifiers above zero, while clones made at run time have them below, so
  // the two ranges cannot collide.
  for (int id : first) EXPECT_GT(id, 0);
}

TEST_F(Lifecycle, ComponentsAddedDuringUpdateStartNextFrame) {
  struct Spawner : Component {
    std::vector<std::string>* log;
    bool done = false;
    void update() override {
      // Spawns once only, or the second frame would add another object and more entries.
      if (done) return;
      done = true;
      scene().createObject("Spawned").addComponent<Recorder>(*log, "spawned");
    }
  };
  scene().load([&](Scene& s) { s.createObject("S").addComponent<Spawner>().log = &log; });
  frame();
  // Awake and onEnable run inside addComponent, but the newcomer gets neither start nor lateUpdate
  // in the frame that made it.
  EXPECT_EQ(log, (std::vector<std::string>{"spawned.awake", "spawned.onEnable"}));
  log.clear();
  frame();
  EXPECT_EQ(log.at(0), "spawned.start");
}

// One walk over the start list starts what was waiting when it began: a component that a start
// hook creates starts in the next frame's walk, before that frame's update.
TEST_F(Lifecycle, ComponentsAddedDuringAStartHookStartInTheNextWalk) {
  struct Spawner : Component {
    std::vector<std::string>* log;
    void start() override {
      log->push_back("spawner.start");
      scene().createObject("Spawned").addComponent<Recorder>(*log, "spawned");
    }
  };
  scene().load([&](Scene& s) { s.createObject("S").addComponent<Spawner>().log = &log; });
  frame();
  // The updates come after the start walk in the same frame, yet the spawned component gets none,
  // because it has not started.
  EXPECT_EQ(log, (std::vector<std::string>{"spawner.start", "spawned.awake", "spawned.onEnable"}));
  log.clear();
  frame();
  // Stops the test here if nothing was recorded, since front() on an empty vector is undefined.
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.front(), "spawned.start");
}

TEST_F(Lifecycle, ReloadAskedForDuringAFrameHappensAfterIt) {
  struct Restarter : Component {
    bool asked = false;
    void update() override {
      // The flag belongs to this instance. The reloaded scene has a fresh component with the flag
      // unset, which would ask again if another frame ran.
      if (asked) return;
      asked = true;
      scene().requestReload();
      // Still the old scene for the rest of this frame.
      EXPECT_TRUE(alive());
    }
  };
  scene().load([](Scene& s) { s.createObject("Restart").addComponent<Restarter>(); });
  // A weak reference to the old component. It must read empty after the reload, while a new search
  // finds the replacement.
  Ref<Restarter> before = scene().findFirst<Restarter>();
  uint64_t loads = scene().loadCount();
  frame();
  EXPECT_EQ(scene().loadCount(), loads + 1);
  EXPECT_FALSE(before);
  EXPECT_NE(scene().findFirst<Restarter>(), nullptr);
}

// Loading from inside a frame would free the objects of the code that asked (the update below
// would return into a destroyed component): it is a contained error there, and the scene plays
// on as it was. Between frames, and through requestReload, loading works as before.
TEST_F(Lifecycle, LoadingFromInsideAFrameIsAContainedErrorAndTheSceneStays) {
  struct Reloader : Component {
    int updates = 0;
    void update() override {
      ++updates;
      // Throws while a frame is running, so the second increment is not reached and the count
      // stays at 1.
      scene().reload();
      ++updates;  // still here: the reload refused
    }
  };
  scene().load([](Scene& s) { s.createObject("Reloader").addComponent<Reloader>(); });
  Ref<Reloader> reloader = scene().findFirst<Reloader>();
  const uint64_t loads = scene().loadCount();
  testing::internal::CaptureStderr();
  frame();
  const std::string said = testing::internal::GetCapturedStderr();
  // The error message has to point to requestReload, the call that works from inside a frame.
  EXPECT_NE(said.find("requestReload"), std::string::npos) << said;
  EXPECT_EQ(scene().loadCount(), loads);
  ASSERT_TRUE(reloader);
  EXPECT_EQ(reloader->updates, 1) << "the throw ended that update";

  // A builder that loads, a second build inside the first, is refused the same way.
  testing::internal::CaptureStderr();
  scene().load([](Scene& s) { s.reload(); s.createObject("Built"); });
  testing::internal::GetCapturedStderr();
  // The outer load counts although its builder failed, and the refused inner one does not. The old
  // scene is gone either way.
  EXPECT_EQ(scene().loadCount(), loads + 1);
  EXPECT_FALSE(reloader);
  EXPECT_EQ(scene().findObject("Built"), nullptr) << "the throw ended the builder";

  testing::internal::CaptureStderr();
  scene().reload();  // between frames (its builder is refused again inside)
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(scene().loadCount(), loads + 2);
}

// A template's builder may touch objects that already live: their hooks run as usual, while the
// new tree's wait until it is complete.
TEST_F(Lifecycle, TemplateBuilderTouchingLiveObjectsRunsTheirHooksAtOnce) {
  Object* live = nullptr;
  scene().load([&](Scene& s) {
    live = &s.createObject("Live");
    live->addComponent<Recorder>(log, "live");
  });
  log.clear();
  Template tmpl{"Popup", [&](Object& root) {
                  root.addComponent<Recorder>(log, "popup");
                  // Added to an object that is already live, so awake and onEnable run at once, in
                  // the middle of the build.
                  live->addComponent<Recorder>(log, "extra");
                  // Disables both recorders on the live object in the order they were added. The
                  // popup is a separate tree and is not affected.
                  live->setActive(false);
                  log.push_back("built");
                }};
  scene().instantiate(tmpl);
  EXPECT_EQ(log, (std::vector<std::string>{"extra.awake", "extra.onEnable", "live.onDisable",
                                           "extra.onDisable", "built", "popup.awake",
                                           "popup.onEnable"}));
}
