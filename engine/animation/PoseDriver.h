#pragma once
// Gives the channels of an animator's clips their meaning for one rig: every late update it
// samples the animator on the same object and moves, turns, scales or fades the bound objects.
// This is the rig an editor's skinned model would carry; a game binds its own channels (a
// figure's "lean" turning its spine, a text's "alpha" fading it). A channel the current clip
// lacks takes the binding's rest value.
//
// The bindings keep each object's built transform as their base, so a pose never drifts. A
// steady frame allocates nothing: the channel buffer is reused.
//
// Laid out for the late-update loop, which on a full court is bound by memory rather than by
// arithmetic: each bone lives in its own object somewhere on the heap, so a frame first asks for
// every visible bound transform at once, and then writes their values; the transform takes a
// write of what it holds as none (a channel at rest, a clip that has ended, a slot at its rest
// size), which spares the bones below the walk that marks their world poses stale. Most bones of
// a figure are hidden (the arms of the levels it was before): while nothing below the driver's
// object changes activity, parent or life, the visible ones found last stay the ones to write,
// and the hidden ones cost nothing.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class Animator;
class Graphic;
class Transform;

class PoseDriver : public Component {
 public:
  enum class Kind {
    Turn,     // rotates about `axis` by value x factor degrees
    Move,     // moves along `axis` by value x factor units
    Scale,    // scales uniformly by the value
    Squash,   // scales along `axis` by 1 - value x factor
    Swing,    // an arm: turns about `pivot` (on x, forward up) by value degrees
    Fade,     // the graphic's alpha becomes the value
  };

  struct Binding {
    std::string channel;
    Kind kind = Kind::Turn;
    engine::Ref<engine::Object> target;
    engine::Ref<engine::Graphic> graphic;  // Fade only
    float rest = 0.0f;
    float factor = 1.0f;
    engine::vec3 axis{1, 0, 0};
    engine::vec3 pivot{0.0f};  // Swing: in the parent's space
    // Captured from the target's transform when bound.
    engine::vec3 basePosition{0.0f};
    engine::quat baseRotation{1, 0, 0, 0};
    engine::vec3 baseScale{1.0f};
  };

  std::vector<Binding> bindings;

  // Binds `target` as it stands now; returns the binding for further settings (its target and
  // channel stay as bound).
  Binding& bind(std::string channel, Kind kind, engine::Object& target, float rest = 0.0f,
                float factor = 1.0f);
  Binding& bindSwing(std::string channel, engine::Object& target, engine::vec3 pivot,
                     float rest = 0.0f);
  Binding& bindFade(std::string channel, engine::Graphic& graphic, float rest = 1.0f);

  // Applies the animator's current pose now.
  void apply();

 protected:
  void awake() override;
  void lateUpdate() override { apply(); }

 private:
  // What the loop needs of every binding, side by side, so that a hidden one costs a look at its
  // object and none at the binding: the target, its transform (taken while it lived, used only
  // while `target` says it still does) and where its channel stands in the indexed clip (-1: the
  // clip lacks it).
  struct Bone {
    engine::Ref<engine::Object> target;
    engine::Transform* transform = nullptr;
    int channel = -1;
  };

  // Finds each binding's channel in `clip` again, only when the clip or the bindings change,
  // so a frame compares no channel names.
  void index(const engine::AnimationClip* clip);
  // The bones whose target lives and is active, found again when something below this object
  // changed (or every frame, while a target stands outside it).
  void findVisible();

  engine::Ref<engine::Animator> animator_;
  const engine::AnimationClip* indexedClip_ = nullptr;
  size_t indexedBindings_ = 0;
  std::vector<Bone> bones_;
  std::vector<uint32_t> visible_;  // indexes into bones_
  // Every target lay in this object's subtree when last looked at, whose change count then says
  // when to look again; once one did not, until the bindings change, every frame looks.
  bool targetsBelow_ = false;
  bool visibleFound_ = false;
  uint32_t seenChanges_ = 0;
  std::vector<float> values_;  // the indexed clip's channels at this moment
};

}  // namespace engine
