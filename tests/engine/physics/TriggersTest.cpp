// Trigger enter and exit reports: once per change, to both objects, in a fixed order.
#include <algorithm>
#include <string>
#include <vector>

#include "PhysicsFixture.h"

using namespace physics_test;

namespace {

// Writes "<own object> enter|exit <other object>" into a shared log.
struct TriggerLog : Component {
  std::vector<std::string>* log;
  explicit TriggerLog(std::vector<std::string>& l) : log(&l) {}
  void onTriggerEnter(Collider& other) override {
    log->push_back(object().name() + " enter " + other.object().name());
  }
  void onTriggerExit(Collider& other) override {
    log->push_back(object().name() + " exit " + other.object().name());
  }
};

// Moves its object along +X at a fixed speed every physics step.
struct Slide : Component {
  float speed;
  explicit Slide(float s) : speed(s) {}
  void fixedUpdate() override { transform().translate({speed * 0.02f, 0, 0}); }
};

struct TriggerScene : PhysicsScene {
  std::vector<std::string> log;
  Object& watched(const std::string& name, vec3 position, ColliderDef def) {
    Object& o = place(name, position, def);
    o.addComponent<TriggerLog>(log);
    return o;
  }
  size_t count(const std::string& line) const {
    return size_t(std::count(log.begin(), log.end(), line));
  }
};

struct Triggers : ::testing::Test, TriggerScene {};

// One run of a ball sliding through two slot volumes and past a solid post; the log of reports.
std::vector<std::string> slideThrough() {
  TriggerScene run;
  run.watched("SlotA", {2, 0, 0}, PhysicsScene::box({1, 1, 1}, true));
  run.watched("SlotB", {2.6f, 0, 0}, PhysicsScene::box({1, 1, 1}, true));
  run.watched("Post", {4, 0, 0}, PhysicsScene::sphere(0.2f));
  Object& ball = run.watched("Ball", {0, 0, 0}, PhysicsScene::sphere(0.25f));
  ball.addComponent<Slide>(3.0f);
  run.frame(180);
  return run.log;
}

}  // namespace

TEST(TriggerReports, AnObjectMovingThroughEntersAndExitsOnceInTheSameOrderEveryRun) {
  const auto first = slideThrough();
  EXPECT_EQ(first, (std::vector<std::string>{
                       "SlotA enter SlotB",
                       "SlotB enter SlotA",  // two volumes overlap too
                       "SlotA enter Ball",
                       "Ball enter SlotA",  // the pair's older collider first
                       "SlotB enter Ball",
                       "Ball enter SlotB",  //
                       "SlotA exit Ball",
                       "Ball exit SlotA",  //
                       "SlotB exit Ball",
                       "Ball exit SlotB",
                   }));  // the solid post reports nothing: neither of that pair is a trigger
  EXPECT_EQ(slideThrough(), first);
}

TEST_F(Triggers, DisabledDeactivatedOrDestroyedInsideGivesNoExitAndReEnablingEntersAgain) {
  watched("Volume", {0, 0, 0}, sphere(2, true));
  Object& a = watched("A", {0, 0, 0}, sphere(0.2f));
  Object& b = watched("B", {0.5f, 0, 0}, sphere(0.2f));
  Object& c = watched("C", {-0.5f, 0, 0}, sphere(0.2f));
  frame(3);
  EXPECT_EQ(count("Volume enter A"), 1u);
  EXPECT_EQ(count("Volume enter B"), 1u);
  EXPECT_EQ(count("Volume enter C"), 1u);
  log.clear();

  a.getComponent<Collider>()->setEnabled(false);
  b.setActive(false);
  scene.destroy(c);
  frame(3);
  EXPECT_EQ(log, std::vector<std::string>{});

  a.getComponent<Collider>()->setEnabled(true);
  b.setActive(true);
  frame(3);
  EXPECT_EQ(log, (std::vector<std::string>{"Volume enter A", "A enter Volume", "Volume enter B",
                                           "B enter Volume"}));
}

TEST_F(Triggers, AHandlerThatDisablesTheOtherColliderCutsItsOwnReportShort) {
  struct Disabler : Component {
    void onTriggerEnter(Collider& other) override { other.setEnabled(false); }
  };
  Object& volume = watched("Volume", {0, 0, 0}, sphere(1, true));
  volume.addComponent<Disabler>();
  watched("A", {0, 0, 0}, sphere(0.2f));
  frame(3);
  // The volume heard of A, then A's collider was gone before A could hear of the volume.
  EXPECT_EQ(log, std::vector<std::string>{"Volume enter A"});
}

TEST_F(Triggers, IgnoredPairsReportNothingAndTriggerPairsDoReport) {
  Object& v = watched("Volume", {0, 0, 0}, sphere(1, true));
  Object& a = watched("A", {0, 0, 0}, sphere(0.2f));
  watched("Other volume", {0.5f, 0, 0}, sphere(0.2f, true));
  physics.ignoreCollision(*v.getComponent<Collider>(), *a.getComponent<Collider>());
  frame(3);
  EXPECT_EQ(log,
            (std::vector<std::string>{"Volume enter Other volume", "Other volume enter Volume"}));
  log.clear();
  physics.ignoreCollision(*v.getComponent<Collider>(), *a.getComponent<Collider>(), false);
  frame(3);
  EXPECT_EQ(log, (std::vector<std::string>{"Volume enter A", "A enter Volume"}));
  // Ignoring a pair that touches ends the contact, with an exit report.
  log.clear();
  physics.ignoreCollision(*v.getComponent<Collider>(), *a.getComponent<Collider>());
  frame(3);
  EXPECT_EQ(log, (std::vector<std::string>{"Volume exit A", "A exit Volume"}));
}

TEST_F(Triggers, ChangingAShapeOrAddingABodyWhileInsideIsNotAnExit) {
  watched("Volume", {0, 0, 0}, sphere(1, true));
  Object& a = watched("A", {0, 0, 0}, sphere(0.2f));
  frame(3);
  log.clear();
  a.getComponent<Collider>()->setRadius(0.3f);
  a.addComponent<Rigidbody>(RigidbodyDef{.useGravity = false});
  frame(3);
  EXPECT_EQ(log, std::vector<std::string>{});
}

// A box comes to rest on the floor and falls asleep; colliders without a body that move to it
// still meet it: a trigger reports it, and a solid wall pushes it.
TEST_F(Triggers, StaticCollidersThatMoveMeetABodyAtRest) {
  ground();
  Object& crate = watched("Box", {0, 0.5f, 0}, box({1, 1, 1}));
  crate.addComponent<Rigidbody>();
  frame(300);  // five seconds at rest
  const vec3 rest = crate.transform().position();
  Object& zone = watched("Zone", {6, 0.5f, 0}, PhysicsScene::box({1, 1, 1}, true));
  frame(5);
  zone.transform().setPosition({0.2f, 0.5f, 0});
  frame(2);
  EXPECT_EQ(count("Zone enter Box"), 1u);
  EXPECT_EQ(count("Box enter Zone"), 1u);
  Object& wall = place("Wall", {-3, 0.5f, 0}, PhysicsScene::box({1, 2, 2}));
  frame(5);
  EXPECT_NEAR(crate.transform().position().x, rest.x, 1e-3f);
  for (int i = 0; i < 60; ++i) {  // its face crosses the box's by half a unit
    wall.transform().translate({0.05f, 0, 0});
    frame(1);
  }
  EXPECT_GT(crate.transform().position().x, rest.x + 0.3f);
}
