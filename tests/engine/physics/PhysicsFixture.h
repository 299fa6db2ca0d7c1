/*
 * Builds an engine with an empty loaded scene, which tests fill through place() and advance
 * through frame(). The engine owns the physics and the scene; the fixture only keeps references to
 * them.
 */
#pragma once
// A headless engine with a loaded scene, and helpers that place colliders in it.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace physics_test {

using namespace engine;

struct PhysicsScene {
  // Must stay the first member: members are initialised in declaration order, and the two
  // references below are taken from it.
  Engine engine{EngineOptions{}};
  Physics& physics = engine.physics();
  Scene& scene = engine.scene();

  PhysicsScene() {
    scene.load([](Scene&) {});
  }

  void frame(int count = 1) {
    for (int i = 0; i < count; ++i) engine.runFrame(kHeadlessFrame);
  }
  // The collider is added last, when the object already has its layer and position, so a query
  // right after place() finds it there.
  Object& place(const std::string& name, vec3 position, ColliderDef def,
                int layer = layers::Default) {
    Object& o = scene.createObject(name);
    o.setLayer(layer);
    o.transform().setPosition(position);
    o.addComponent<Collider>(def);
    return o;
  }
  static ColliderDef sphere(float radius, bool trigger = false) {
    return {.shape = ColliderShape::Sphere, .radius = radius, .isTrigger = trigger};
  }
  static ColliderDef box(vec3 size, bool trigger = false) {
    return {.shape = ColliderShape::Box, .size = size, .isTrigger = trigger};
  }
  // A wide, thin floor whose top is at y = 0.
  Object& ground() { return place("Ground", {0, -0.5f, 0}, box({100, 1, 100}), layers::Ground); }
};

// PhysicsScene is a separate base, so it can also be built without gtest; TEST_F bodies use its
// members directly.
struct PhysicsFixture : ::testing::Test, PhysicsScene {};

}  // namespace physics_test
