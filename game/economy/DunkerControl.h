#pragma once
// The dunking figure of the dunk show. It faces the hoop, waits a second, runs to the dunk spot
// and dunks; its dunk clip calls SetBallFree at the dunk moment (the hoop shatters, a loose ball
// drops through) and EndDunk at its end (the show's restore starts, the figure sinks away). The
// show's spot light follows it.
#include "engine/animation/Animator.h"
#include "engine/core/Ref.h"

namespace game {

class DunkerControl : public engine::Component {
 public:
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::Object> ball;         // the ball it carries
  engine::Ref<engine::Object> rightHandTr;  // where that ball sits

  void SetBallFree();
  void EndDunk();

  static constexpr float kSinkY = -6.0f;

 protected:
  void awake() override;
  void start() override;
  void update() override;
  void onAnimationEvent(const std::string& event) override;

 private:
  engine::Routine run();
};

}  // namespace game
