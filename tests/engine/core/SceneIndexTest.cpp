// What the scene keeps so a frame need not walk it: each object's activity in the tree, and the
// components of each looked-up type. Both must follow every change of the tree.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/PointerHandler.h"

using namespace engine;

namespace {

struct Counter : Component {
  int updates = 0;
  void update() override { ++updates; }
};
// Derives from Counter, so a look-up of Counter must return these too.
struct Special : Counter {};
// Lets the tests look components up by an interface that is a second base beside Component.
struct Listener : Component, PointerHandler {};

struct SceneIndex : ::testing::Test {
  Engine engine{EngineOptions{}};
  Scene& scene() { return engine.scene(); }
  void frame() { engine.runFrame(kHeadlessFrame); }
};

// T may be an interface such as PointerHandler, which need not derive from Component, so a hit is
// cast across to Component to reach its object. The result is used unchecked: T has to be
// polymorphic and what findAll returns has to be a component. Names keep the order of the look-up,
// which the tests compare.
template <class T>
std::vector<std::string> namesOf(Scene& s, bool includeInactive = false) {
  std::vector<std::string> names;
  for (T* t : s.findAll<T>(includeInactive))
    names.push_back(dynamic_cast<Component*>(t)->object().name());
  return names;
}

}  // namespace

TEST_F(SceneIndex, ActivityFollowsDeactivationReparentingAndDestruction) {
  Object *a = nullptr, *b = nullptr, *c = nullptr, *other = nullptr;
  Counter* onC = nullptr;
  scene().load([&](Scene& s) {
    a = &s.createObject("A");
    b = &s.createObject("B", &a->transform());
    c = &s.createObject("C", &b->transform());
    other = &s.createObject("Other");
    onC = &c->addComponent<Counter>();
  });
  frame();
  // Asks the four objects anew at each call, in the order A, B, C, Other; at first C sits below B
  // and B below A.
  auto activity = [&] {
    return std::vector<bool>{a->activeInHierarchy(), b->activeInHierarchy(),
                             c->activeInHierarchy(), other->activeInHierarchy()};
  };
  using V = std::vector<bool>;
  EXPECT_EQ(activity(), (V{true, true, true, true}));

  a->setActive(false);
  EXPECT_EQ(activity(), (V{false, false, false, true})) << "a parent's deactivation reaches down";
  c->transform().setParent(&other->transform());
  EXPECT_EQ(activity(), (V{false, false, true, true})) << "moved out from under it";
  other->setActive(false);
  // C's own flag goes off while its parent is inactive too, so switching Other back on must not
  // revive it.
  c->setActive(false);
  other->setActive(true);
  EXPECT_FALSE(c->activeInHierarchy()) << "its own flag still holds it back";
  c->setActive(true);
  // C's own flag is on again here, but B is inactive through A, so the move alone has to turn C
  // off.
  c->transform().setParent(&b->transform());
  EXPECT_EQ(activity(), (V{false, false, false, true})) << "moved back under the inactive one";
  int updates = onC->updates;
  frame();
  EXPECT_EQ(onC->updates, updates) << "no update below an inactive parent";
  a->setActive(true);
  EXPECT_EQ(activity(), (V{true, true, true, true}));
  frame();
  EXPECT_EQ(onC->updates, updates + 1);

  // Objects created at run time take their activity from the parent at that moment: Late under an
  // active B, UnderInactive under an inactive one.
  Object& late = scene().createObject("Late", &b->transform());
  EXPECT_TRUE(late.activeInHierarchy());
  b->setActive(false);
  Object& underInactive = scene().createObject("UnderInactive", &b->transform());
  EXPECT_FALSE(underInactive.activeInHierarchy()) << "created under an inactive parent";
  EXPECT_FALSE(late.activeInHierarchy());
  b->setActive(true);

  // Held, so the destroyed objects can still be asked.
  std::vector<std::shared_ptr<Object>> held{a->shared_from_this(), b->shared_from_this(),
                                             c->shared_from_this(),
                                             late.shared_from_this()};
  scene().destroy(*a);
  EXPECT_TRUE(c->activeInHierarchy()) << "destruction waits for the end of the frame";
  frame();
  // Destroying A takes B, C and Late with it, and the held objects must then read as inactive;
  // Other is outside that tree and stays active.
  EXPECT_EQ(activity(), (V{false, false, false, true}));
  EXPECT_FALSE(late.activeInHierarchy());
}

TEST_F(SceneIndex, TypeLookUpsFollowAddedAndDestroyedComponents) {
  Object* hidden = nullptr;
  scene().load([&](Scene& s) {
    s.createObject("Plain").addComponent<Counter>();
    s.createObject("Listening").addComponent<Listener>();
    s.createObject("Special").addComponent<Special>();
    hidden = &s.createObject("Hidden");
    hidden->addComponent<Counter>();
    hidden->setActive(false);
  });
  frame();
  // The first look-up of a type builds its list; later ones must see every change after it.
  EXPECT_EQ(namesOf<Counter>(scene()), (std::vector<std::string>{"Plain", "Special"}));
  EXPECT_EQ(namesOf<Counter>(scene(), true),
            (std::vector<std::string>{"Plain", "Special", "Hidden"}));
  EXPECT_EQ(namesOf<PointerHandler>(scene()), (std::vector<std::string>{"Listening"}));

  Object& added = scene().createObject("Added");
  added.addComponent<Special>();
  added.addComponent<Listener>();
  // Hidden becomes active after Added was created yet is listed before it, so the order is that of
  // creation, not of activation.
  hidden->setActive(true);
  EXPECT_EQ(namesOf<Counter>(scene()),
            (std::vector<std::string>{"Plain", "Special", "Hidden", "Added"}));
  EXPECT_EQ(namesOf<Special>(scene()), (std::vector<std::string>{"Special", "Added"}));
  EXPECT_EQ(namesOf<PointerHandler>(scene()), (std::vector<std::string>{"Listening", "Added"}));
  EXPECT_EQ(scene().findFirst<Special>()->object().name(), "Special");

  scene().destroy(*scene().findFirst<Special>());
  scene().destroy(*scene().findObject("Listening"));
  EXPECT_EQ(namesOf<Special>(scene()).size(), 2u) << "still there until the frame ends";
  frame();
  EXPECT_EQ(namesOf<Special>(scene()), (std::vector<std::string>{"Added"}));
  EXPECT_EQ(namesOf<Counter>(scene()),
            (std::vector<std::string>{"Plain", "Hidden", "Added"}));
  EXPECT_EQ(namesOf<PointerHandler>(scene()), (std::vector<std::string>{"Added"}));
  EXPECT_EQ(scene().findFirst<Special>()->object().name(), "Added");

  // Runs the builder again: Added, made outside it, is gone, while Special and Listening are back.
  // The builder also writes hidden through its captured reference, so that variable has to live
  // until here.
  scene().reload();
  EXPECT_EQ(namesOf<Special>(scene()), (std::vector<std::string>{"Special"}));
  EXPECT_EQ(namesOf<PointerHandler>(scene()), (std::vector<std::string>{"Listening"}));
}

TEST_F(SceneIndex, AVisitThatAddsComponentsSeesOnlyThoseThatWereThere) {
  scene().load([&](Scene& s) {
    for (int i = 0; i < 3; ++i) s.createObject("Seed").addComponent<Counter>();
  });
  int visited = 0;
  // Enough additions to move the list in memory several times over.
  scene().forEach<Counter>([&](Counter&) {
    // Three visits add 50 each, so 3 + 150 = 153 in the end. If the visit also reached the new
    // ones, each would add 50 more and it would never finish.
    ++visited;
    for (int i = 0; i < 50; ++i) scene().createObject("Grown").addComponent<Counter>();
  });
  EXPECT_EQ(visited, 3);
  EXPECT_EQ(scene().findAll<Counter>().size(), 153u);
}

// Components destroyed in one frame leave every list they were in (each is found by its place in
// creation order), whether they go alone or with their object, and nothing else moves.
TEST_F(SceneIndex, DestroyedComponentsLeaveEveryListAndTheRestKeepTheirOrder) {
  std::vector<Counter*> counters;
  scene().load([&](Scene& s) {
    for (int i = 0; i < 12; ++i) {
      Object& o = s.createObject("C" + std::to_string(i));
      counters.push_back(i % 2 ? &o.addComponent<Special>() : &o.addComponent<Counter>());
    }
  });
  frame();
  (void)namesOf<Special>(scene());  // the index exists before the destruction
  for (int i : {0, 4, 5, 11}) scene().destroy(counters[size_t(i)]->object());
  for (int i : {3, 8}) scene().destroy(*counters[size_t(i)]);
  scene().destroy(*counters[3]);  // twice in a frame is once
  frame();
  EXPECT_EQ(namesOf<Counter>(scene()),
            (std::vector<std::string>{"C1", "C2", "C6", "C7", "C9", "C10"}));
  EXPECT_EQ(namesOf<Special>(scene()), (std::vector<std::string>{"C1", "C7", "C9"}));
  std::vector<int> before;
  for (Counter* c : scene().findAll<Counter>()) before.push_back(c->updates);
  frame();
  for (size_t i = 0; Counter* c : scene().findAll<Counter>()) EXPECT_EQ(c->updates, before[i++] + 1);
  scene().destroy(*counters[1]);
  scene().destroy(counters[10]->object());
  frame();
  EXPECT_EQ(namesOf<Counter>(scene()), (std::vector<std::string>{"C2", "C6", "C7", "C9"}));
}

// getComponent keeps what each class converts to after its first look-up: the kept answers must
// be the casts' own for every object of the class, through a second base at an offset, and the
// first match in the object's order stays the one found.
TEST_F(SceneIndex, KeptClassAnswersAreTheCastsOwn) {
  struct Offset : Counter, PointerHandler {
    int mark = 0;
  };
  for (int round = 0; round < 2; ++round) {  // the second round reads the kept answers
    SCOPED_TRACE(round);
    Object& a = scene().createObject("A");
    Special& special = a.addComponent<Special>();
    Counter& counter = a.addComponent<Counter>();
    Offset& offset = a.addComponent<Offset>();
    offset.mark = round + 1;
    EXPECT_EQ(a.getComponent<Counter>(), &special) << "the first in order that is a Counter";
    EXPECT_EQ(a.getComponent<Special>(), &special);
    EXPECT_EQ(a.getComponent<Offset>()->mark, round + 1);
    EXPECT_EQ(a.getComponent<PointerHandler>(), static_cast<PointerHandler*>(&offset));
    EXPECT_EQ(a.getComponent<Listener>(), nullptr);
    EXPECT_EQ(a.getComponents<Counter>(),
              (std::vector<Counter*>{&special, &counter, static_cast<Counter*>(&offset)}));
    const Object& b = scene().createObject("B");
    EXPECT_EQ(b.getComponent<Counter>(), nullptr);
  }
}
