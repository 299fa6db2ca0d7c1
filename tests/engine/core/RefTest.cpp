// Refs: a destroyed target reads as gone; once its memory is freed a Ref neither touches it nor
// matches whatever takes its slot in the scene's table next; and a Ref may outlive its scene.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"

using namespace engine;

namespace {

struct Marker : Component {};
struct Special : Marker {};

struct RefTest : ::testing::Test {
  Engine engine{EngineOptions{}};
  Scene& scene() { return engine.scene(); }
  void frame() { engine.runFrame(kHeadlessFrame); }
};

}  // namespace

TEST_F(RefTest, AFreedTargetsSlotTakenByANewObjectNeverMatches) {
  Object& first = scene().createObject("First");
  Ref<Object> object = first;
  Ref<Marker> marker = &first.addComponent<Marker>();
  scene().destroy(first);
  frame();  // destroyed and, nothing else holding it, freed: under ASan a read would show
  EXPECT_FALSE(object);
  EXPECT_FALSE(marker);
  EXPECT_EQ(object, nullptr);
  // The freed slots go to the next ones made, under a new generation.
  Object& second = scene().createObject("Second");
  Marker& secondMarker = second.addComponent<Marker>();
  EXPECT_FALSE(object);
  EXPECT_FALSE(marker);
  EXPECT_FALSE(object == &second);
  EXPECT_FALSE(marker == &secondMarker);
  EXPECT_EQ(Ref<Object>(second).get(), &second);
  EXPECT_THROW(marker->object(), NullReference);
}

TEST_F(RefTest, CopiesMovesAndConversionsCarryTheSameTarget) {
  Object& o = scene().createObject("O");
  Special& special = o.addComponent<Special>();
  Ref<Special> a = special;
  Ref<Marker> base = a;  // converted
  Ref<Component> component = base;
  EXPECT_EQ(component.get(), static_cast<Component*>(&special));
  Ref<Special> copy = a;
  Ref<Special> moved = std::move(copy);
  EXPECT_FALSE(copy) << "a moved-from Ref is empty";
  EXPECT_EQ(moved, a);
  copy = moved;
  moved.reset();
  EXPECT_FALSE(moved);
  EXPECT_EQ(copy.get(), &special);
  scene().destroy(special);
  frame();
  EXPECT_FALSE(copy);
  EXPECT_FALSE(base);
  EXPECT_FALSE(Ref<Marker>(copy)) << "converting a Ref to a gone target gives an empty one";
}

TEST(RefLifetime, ARefAndAComponentMayOutliveTheirEngine) {
  Ref<Object> object;
  Ref<Marker> marker;
  std::shared_ptr<Component> kept;
  {
    Engine engine{EngineOptions{}};
    Object& o = engine.scene().createObject("O");
    Marker& m = o.addComponent<Marker>();
    object = o;
    marker = m;
    kept = o.components().front();
    EXPECT_TRUE(marker);
  }
  // The scene's table stays while a Ref or a slot holds it.
  EXPECT_FALSE(object);
  EXPECT_FALSE(marker) << "destroyed with the scene, though its memory is kept";
  kept.reset();
  EXPECT_FALSE(marker);
}
