/*
 * Checks how a type derived from Singleton is looked up through a scene: an active instance is
 * searched for, remembered, and searched for again once it is gone or cleared. The first test
 * takes one scene through these states in order, so each look-up depends on what the earlier ones
 * left behind. The second runs two engines side by side to show that their remembered instances
 * stay separate.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "game/util/Singleton.h"

namespace {

struct Manager : game::Singleton<Manager> {};

void frame(engine::Engine& e) { e.runFrame(engine::kHeadlessFrame); }

}  // namespace

TEST(Singleton, IsFoundOnceActiveAndSearchedAgainAfterItsObjectIsDestroyed) {
  engine::Engine e{engine::EngineOptions{}};
  e.scene().load(nullptr);
  EXPECT_FALSE(Manager::Instance(e.scene()));

  engine::Object& first = e.scene().createObject("First");
  first.setActive(false);
  Manager& m1 = first.addComponent<Manager>();
  // This failed search must not be remembered as an answer, since activating the object makes the
  // next look-up succeed.
  EXPECT_FALSE(Manager::Instance(e.scene())) << "an inactive manager is not found";
  first.setActive(true);
  EXPECT_EQ(Manager::Instance(e.scene()).get(), &m1);

  Manager& m2 = e.scene().createObject("Second").addComponent<Manager>();
  EXPECT_EQ(Manager::Instance(m2).get(), &m1) << "the remembered one stays while it lives";
  e.scene().destroy(first);
  EXPECT_EQ(Manager::Instance(e.scene()).get(), &m1) << "until the end of the frame";
  // Running the frame completes the destruction; only then does the look-up pass on to the second
  // manager.
  frame(e);
  EXPECT_EQ(Manager::Instance(e.scene()).get(), &m2);

  Manager::setInstance(e.scene(), nullptr);
  EXPECT_EQ(Manager::Instance(e.scene()).get(), &m2) << "an empty instance is searched again";
}

TEST(Singleton, EachSceneFindsItsOwnManagerAndAReloadFindsTheNewOne) {
  engine::Engine one{engine::EngineOptions{}};
  engine::Engine two{engine::EngineOptions{}};
  Manager* inOne = nullptr;
  Manager* inTwo = nullptr;
  one.scene().load([&](engine::Scene& s) { inOne = &s.createObject("M").addComponent<Manager>(); });
  two.scene().load([&](engine::Scene& s) { inTwo = &s.createObject("M").addComponent<Manager>(); });
  EXPECT_EQ(Manager::Instance(one.scene()).get(), inOne);
  EXPECT_EQ(Manager::Instance(two.scene()).get(), inTwo);

  // The reload discards the manager remembered from the first load, so returning it here would
  // hand out a dangling pointer.
  one.scene().load([&](engine::Scene& s) { inOne = &s.createObject("M").addComponent<Manager>(); });
  EXPECT_EQ(Manager::Instance(one.scene()).get(), inOne);

  // What one engine remembers is its own: a look-up in another engine does not replace it.
  Manager& chosen = one.scene().createObject("Chosen").addComponent<Manager>();
  Manager::setInstance(one.scene(), &chosen);
  EXPECT_EQ(Manager::Instance(two.scene()).get(), inTwo);
  EXPECT_EQ(Manager::Instance(one.scene()).get(), &chosen);
}
