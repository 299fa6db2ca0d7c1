#pragma once
// Switches a figure between its animated pose and its rag doll. The rag doll is the Ragdoll on
// the figure's object, over the bones of its armature: while it runs, the animation controller is
// off so that the physics bodies move the bones. Switching back puts every bone where it was when
// the rag doll started, and the controller takes over from that pose.
namespace engine {
class Object;
}

namespace game {

class RunTimeRagdollCreator {
 public:
  static void CreateRagdolll(engine::Object& player);
  static void DestroyRagdoll(engine::Object& player);
};

}  // namespace game
