/*
 * Swaps a figure between animator control and simulated bodies, keeping each bone's local pose in
 * between on a component added to the figure itself. The Ragdoll's simulated state guards both
 * calls: a repeated start cannot overwrite the saved pose with a fallen one, and a stop without a
 * running rag doll restores nothing.
 */
#include "game/behaviours/RunTimeRagdollCreator.h"

#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/physics/Ragdoll.h"
#include "engine/physics/Rigidbody.h"

namespace game {

namespace {

// The local pose of the bones when the rag doll started, kept on the figure between the two
// switches.
class RagdollPose : public engine::Component {
 public:
  struct Bone {
    engine::Ref<engine::Object> object;
    engine::vec3 position;
    engine::quat rotation;
  };
  std::vector<Bone> bones;
};

}  // namespace

void RunTimeRagdollCreator::CreateRagdolll(engine::Object& player) {
  if (auto* animator = player.getComponent<engine::Animator>()) animator->setEnabled(false);
  auto* ragdoll = player.getComponent<engine::Ragdoll>();
  if (!ragdoll || ragdoll->simulated()) return;
  RagdollPose* pose = player.getComponent<RagdollPose>();
  if (!pose) pose = &player.addComponent<RagdollPose>();
  // The component stays on the figure for later falls, so the entries of the previous one are
  // dropped first.
  pose->bones.clear();
  for (engine::Rigidbody* body : player.getComponentsInChildren<engine::Rigidbody>(true)) {
    engine::Object& bone = body->object();
    if (&bone == &player) continue;  // the figure's own body is not a bone
    pose->bones.push_back({bone, bone.transform().localPosition(), bone.transform().localRotation()});
  }
  // Comes after the loop, so the poses are read before physics can move the bones.
  ragdoll->setSimulated(true);
}

void RunTimeRagdollCreator::DestroyRagdoll(engine::Object& player) {
  if (auto* ragdoll = player.getComponent<engine::Ragdoll>(); ragdoll && ragdoll->simulated()) {
    // Simulation stops before the pose is written, or the bodies could move the bones away again.
    ragdoll->setSimulated(false);
    if (auto* pose = player.getComponent<RagdollPose>())
      for (const RagdollPose::Bone& bone : pose->bones)
        if (engine::Object* o = bone.object.get()) {
          o->transform().setLocalPosition(bone.position);
          o->transform().setLocalRotation(bone.rotation);
        }
  }
  if (auto* animator = player.getComponent<engine::Animator>()) animator->setEnabled(true);
}

}  // namespace game
