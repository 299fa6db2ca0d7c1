#pragma once
// Hands new balls to the lines: every 0.3 s of game time, each figure on a start slot that rests
// in "Idle" with its idle wait over gets a ball when no figure of its line holds one. A line
// therefore carries at most one ball, from its creation until the shot has landed or the ball was
// set free.
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"

namespace game {

class Basketballer;

class BallGenerator : public engine::Component {
 public:
  engine::Template ballPrefab;
  engine::Ref<engine::Object> ballSpawnTransform;  // kept for designers; no rule reads it

  static constexpr double kPollSeconds = 0.3;
  static inline const std::string kIdleState = "Idle";

  engine::Routine CheckFirstGrids();
  // Sends a ball to `firstPlayer` when no figure of its line has one. A line whose links close
  // on themselves is walked no further than there are figures on the court.
  void CheckLine(Basketballer& firstPlayer);
  // A ball in front of the figure: 1 unit up and 1 along its forward axis.
  void SendBall(Basketballer& basketballer);

 protected:
  void start() override;
};

}  // namespace game
