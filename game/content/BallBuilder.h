#pragma once
// The ball template.
#include <memory>

#include "engine/animation/AnimatorController.h"
#include "engine/core/Scene.h"

namespace game {

// The ball: a kinematic body with its collider switched off until physics takes over, the orange
// mesh, its canvas, four money bills waiting under "Money", the net's spring collider, and the
// basket animator (switched off until a basket) whose three variants carry it through the net
// and start AfterBasket.
engine::Template ballTemplate(std::shared_ptr<const engine::AnimatorController> basketClips);

inline constexpr int kBillsPerBall = 4;
inline constexpr float kBallDiameter = 0.7f;

}  // namespace game
