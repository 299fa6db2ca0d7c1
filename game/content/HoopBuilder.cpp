/*
 * Builds what the balls need around the hoop, and a broken copy of it. buildBallFlow swaps the
 * solid net for hanging spring chains, wraps the controller's income text templates so their
 * instances float, and creates the ball generator. It reads the hoop and both text templates from
 * GameControl, so these must be set before the call. fracturedHoopTemplate stands apart: it lays
 * out its pieces only when the template is built.
 */
#include "game/content/HoopBuilder.h"

#include <cmath>

#include "engine/animation/Animators.h"
#include "engine/core/Engine.h"
#include "engine/motion/SpringChain.h"
#include "engine/render/MeshRenderer.h"
#include "game/content/BallBuilder.h"
#include "game/content/CourtLayout.h"
#include "game/content/MeshPart.h"
#include "game/court/BallGenerator.h"
#include "game/court/GameControl.h"
#include "game/util/FloatingText.h"

namespace game {

using engine::MeshKind;
using engine::Object;
using engine::rgb;
using engine::vec3;

namespace {

constexpr int kStrands = 10;
constexpr int kKnots = 3;
constexpr float kRimRadius = 0.45f;
constexpr float kKnotSpacing = 0.2f;

// The income texts of the court rise and fade once they appear.
engine::Template floating(engine::Template text, float rise) {
  // The old build function is copied into the new one, so the result can be assigned over the
  // template it came from. It runs first, and the floating component is then added to the finished
  // root.
  return {text.name, [build = text.build, rise](Object& root) {
            if (build) build(root);
            root.addComponent<FloatingText>().rise = rise;
          }};
}

}  // namespace

void buildBallFlow(engine::Scene& scene, GameControl& control) {
  // Each strand hangs from the rim and narrows towards the bottom of the net; its knots are
  // the chain's bones.
  Object& rim = *control.hoop;
  // The strands take the place of a solid net.
  for (auto& child : rim.transform().children())
    if (child->name() == "Net") child->setActive(false);
  Object& net = scene.createObject("NetStrands", &rim.transform());
  for (int s = 0; s < kStrands; ++s) {
    // Strands are spread evenly over a full turn, 36 degrees apart for ten: s = 0 points along x,
    // s = 5 the opposite way.
    const float angle = float(s) * 6.2831853f / float(kStrands);
    const vec3 out{std::cos(angle), 0.0f, std::sin(angle)};
    Object& strand = scene.createObject("Strand", &net.transform());
    strand.transform().setLocalPosition(out * kRimRadius);
    auto& chain = strand.addComponent<engine::SpringChain>();
    chain.stiffness = 0.12f;
    chain.damping = 0.12f;
    chain.boneRadius = 0.04f;
    Object* parent = &strand;
    for (int k = 1; k <= kKnots; ++k) {
      Object& knot = scene.createObject("Knot", &parent->transform());
      // The offset is relative to the previous knot, so it adds up: each step goes 0.027 inward
      // and 0.2 down, and the third knot hangs 0.6 below the rim at radius 0.369.
      knot.transform().setLocalPosition(-out * (kRimRadius * 0.06f) + vec3{0, -kKnotSpacing, 0});
      meshPart(knot, "Mesh", MeshKind::Sphere, vec3{0}, vec3{0.07f}, rgb(0xffffff)).castShadows =
          false;
      // The next knot hangs from this one, which makes the strand a single line of parents and
      // children, not a fan.
      parent = &knot;
    }
    control.hoopBones.emplace_back(chain);
  }

  // Each call wraps whatever template is there now, so a second call on the same controller would
  // add a second FloatingText to each instance.
  control.earnTextPrefab = floating(control.earnTextPrefab, 90.0f);
  control.earnTextForBasket = floating(control.earnTextForBasket, 120.0f);

  auto& generator = scene.createObject("BallGenerator").addComponent<BallGenerator>();
  generator.ballPrefab = ballTemplate(scene.engine().animators().controller("ball"));
}

engine::Template fracturedHoopTemplate() {
  return {"FracturedHoop", [](Object& root) {
            using namespace game::court;
            Object& pieces = root.scene().createObject("Pieces", &root.transform());
            // The board in six chunks, as it stood behind the rim.
            const float boardY = kRimHeight + 0.75f;
            // Columns stand at x -0.76, 0 and 0.76 and rows 0.35 below and above the centre, which
            // leaves a gap of 0.04 between neighbouring chunks.
            for (int row = 0; row < 2; ++row)
              for (int col = 0; col < 3; ++col)
                meshPart(pieces, "BoardPiece", MeshKind::Box,
                      {(float(col) - 1.0f) * 0.76f, boardY + (float(row) - 0.5f) * 0.7f, 0.75f},
                      {0.72f, 0.66f, 0.08f}, rgb(0xf4f7fb));
            // The rim in four arcs.
            for (int a = 0; a < 4; ++a) {
              // The offset of 0.785 is an eighth of a turn, so the pieces sit at 45, 135, 225 and
              // 315 degrees.
              const float angle = float(a) * 1.5707963f + 0.785f;
              meshPart(pieces, "RimPiece", MeshKind::Box,
                    {std::cos(angle) * kRimRadius, kRimHeight, std::sin(angle) * kRimRadius},
                    {0.5f, 0.09f, 0.09f}, rgb(0xff6a1a));
            }
          }};
}

}  // namespace game
