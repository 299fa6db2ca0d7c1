#pragma once
// One bill of a money stack. Every time it is activated it pops in: it starts half a unit lower,
// turned by up to 100 degrees and at scale 0, and over a second grows back to its scale, turns
// to within 10 degrees and rises to where it was placed.
//
// The scale it grows back to is the one it was made with: a bill taken from the pool while its
// first pop-in (run when the pool made it) was still under way must not keep a part-grown scale.
#include "engine/routine/Routine.h"
#include "engine/core/Component.h"

namespace game {

class Money : public engine::Component {
 public:
  static constexpr float kDrop = 0.5f;

  engine::Routine OpenAnimation();

 protected:
  void awake() override { restScale_ = transform().localScale(); }
  void onEnable() override { startRoutine(OpenAnimation()); }

 private:
  engine::vec3 restScale_{1.0f};
};

}  // namespace game
