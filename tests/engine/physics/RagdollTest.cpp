// A chain of bones that hangs from its top bone when simulated and holds still when animated.
#include <vector>

#include "PhysicsFixture.h"
#include "engine/physics/Ragdoll.h"

using namespace physics_test;

namespace {

struct Doll {
  Object* root;
  std::vector<Rigidbody*> bones;  // head first
};

// A head and three bones hanging below it, 0.5 apart, all kinematic as a template builds them.
Doll build(Scene& scene) {
  Doll doll;
  doll.root = &scene.createObject("Figure");
  Ragdoll& ragdoll = doll.root->addComponent<Ragdoll>();
  Transform* parent = &doll.root->transform();
  for (int i = 0; i < 4; ++i) {
    Object& bone = scene.createObject("Bone", parent);
    bone.transform().setPosition({0, 5.0f - 0.5f * float(i), 0});
    bone.addComponent<Collider>(ColliderDef{
        .shape = ColliderShape::Capsule, .center = {0, -0.25f, 0}, .radius = 0.1f, .height = 0.5f});
    doll.bones.push_back(&bone.addComponent<Rigidbody>(RigidbodyDef{.isKinematic = true}));
    if (i > 0) ragdoll.addJoint(*doll.bones[size_t(i) - 1], *doll.bones.back());
    parent = &bone.transform();
  }
  return doll;
}

}  // namespace

TEST_F(PhysicsFixture, ASimulatedRagdollDanglesFromItsHeldHeadAndAnAnimatedOneHoldsStill) {
  Doll doll = build(scene);
  Ragdoll& ragdoll = *doll.root->getComponent<Ragdoll>();
  auto positions = [&] {
    std::vector<vec3> out;
    for (Rigidbody* b : doll.bones) out.push_back(b->transform().position());
    return out;
  };
  const auto rest = positions();
  frame(30);
  EXPECT_EQ(positions(), rest);  // animated: kinematic bones stay where the pose puts them

  ragdoll.setSimulated(true);
  EXPECT_FALSE(doll.bones[1]->isKinematic());
  // Swing the hanging bones sideways, and hold the head up the way a drag pulls it.
  doll.bones[3]->setVelocity({6, 0, 0});
  for (int i = 0; i < 180; ++i) {
    doll.bones[0]->setVelocity((vec3(0, 5, 0) - doll.bones[0]->transform().position()) * 7.0f);
    frame();
  }
  const auto hanging = positions();
  EXPECT_NEAR(glm::distance(hanging[0], vec3(0, 5, 0)), 0.0f, 0.2f);  // the chain pulls it down
  for (size_t i = 1; i < hanging.size(); ++i) {
    EXPECT_NEAR(glm::distance(hanging[i], hanging[i - 1]), 0.5f, 0.05f) << "joint " << i;
    EXPECT_LT(hanging[i].y, hanging[i - 1].y);  // each bone below the one it hangs from
  }

  ragdoll.setSimulated(false);
  EXPECT_TRUE(doll.bones[2]->isKinematic());
  const auto posed = positions();
  frame(30);
  EXPECT_EQ(positions(), posed);
}

TEST_F(PhysicsFixture, DestroyingABoneOrTheRagdollLeavesTheRestSimulating) {
  Doll doll = build(scene);
  Ragdoll& ragdoll = *doll.root->getComponent<Ragdoll>();
  ragdoll.setSimulated(true);
  frame(10);
  scene.destroy(doll.bones[2]->object());  // and the bone below it, its child
  frame(10);
  ragdoll.setSimulated(false);
  ragdoll.setSimulated(true);
  frame(10);
  scene.destroy(ragdoll);
  frame(10);
  EXPECT_LT(doll.bones[0]->transform().position().y, 5.0f);  // the head fell, joints or not
}
