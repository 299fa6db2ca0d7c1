#pragma once
// The figure template, as the editor's prefab would hold it:
//
//   Basketballer (root; the court places and parents this)
//     Player (layer "Basketballer"): Basketballer, Conditions, StateMachine, Animator, the rig,
//             a dynamic body with its solid collider, and a small trigger at the feet for slots
//       Armature > Hips > Spine > Head bone (kinematic body); the right-hand point
//       the six part roots (hair, hat, head and mustache on the head bone, torso on the spine,
//             legs on the armature), each child one alternative mesh
//       Aura ring, floating Canvas (level badge), PlayerCard (hidden), MissText, MergeParticle
//     ConnectFinder (layer "Ignore Raycast"): ConnectionFinder, a box trigger reaching the slot
//             ahead and the two diagonal ones ahead, the link line
//
// The figure faces the camera at rest. Levels 0 to 7 differ at a glance: jersey colour and its
// number (front and back), build, skin, hair, hat and mustache.
#include <array>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Color.h"

namespace game {

// `courtFloor` is the floor the figures stand on, whose collider their triggers skip.
engine::Template figureTemplate(const engine::AssetDatabase& assets,
                                engine::Ref<engine::Object> courtFloor);

// The figure's body is drawn this much larger than it is built (the Armature's scale at rest).
inline constexpr float kFigureBodyScale = 1.6f;
// Where a figure's head ends, above its feet.
inline constexpr float kFigureHeight = 2.3f * kFigureBodyScale;

// The jersey colour of each level, also the colour of its badge.
std::array<engine::Color, 8> levelColors();

}  // namespace game
