#include "game/content/HoopBuilder.h"

#include <cmath>

#include "engine/animation/Animators.h"
#include "engine/core/Engine.h"
#include "engine/motion/SpringChain.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleBurst.h"
#include "game/content/BallBuilder.h"
#include "game/content/CourtLayout.h"
#include "game/content/SceneParts.h"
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
  Object& rim = *control.wiring.hoop;
  // The strands take the place of a solid net.
  for (auto& child : rim.transform().children())
    if (child->name() == "Net") child->setActive(false);
  Object& net = scene.createObject("NetStrands", &rim.transform());
  for (int s = 0; s < kStrands; ++s) {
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
      knot.transform().setLocalPosition(-out * (kRimRadius * 0.06f) + vec3{0, -kKnotSpacing, 0});
      meshPart(knot, "Mesh", MeshKind::Sphere, vec3{0}, vec3{0.07f}, rgb(0xffffff)).castShadows =
          false;
      parent = &knot;
    }
    control.wiring.hoopBones.emplace_back(chain);
  }

  control.wiring.earnTextPrefab = floating(control.wiring.earnTextPrefab, 90.0f);
  control.wiring.earnTextForBasket = floating(control.wiring.earnTextForBasket, 120.0f);

  auto& generator = scene.createObject("BallGenerator").addComponent<BallGenerator>();
  generator.ballPrefab = ballTemplate(scene.engine().animators().controller("ball"));
}

engine::Template fracturedHoopTemplate() {
  // The board's glass: pale blue, glossy and see-through, one material for every piece of every
  // show.
  auto glassLook = engine::makeMaterial(rgb(0xd9efff, 0.7f));
  glassLook->setFloat(engine::Material::kRenderingMode, 2);
  glassLook->glossiness = 0.95f;
  auto rimLook = engine::makeMaterial(rgb(0xff6a1a));
  return {"FracturedHoop", [glassLook, rimLook](Object& root) {
            using namespace game::court;
            Object& pieces = root.scene().createObject("Pieces", &root.transform());
            // The board in six chunks of glass, as it stood behind the rim.
            const float boardY = kRimHeight + 0.75f;
            Object* middle = nullptr;
            for (int row = 0; row < 2; ++row)
              for (int col = 0; col < 3; ++col) {
                auto& glass = meshPart(
                    pieces, "BoardPiece", MeshKind::Box,
                    {(float(col) - 1.0f) * 0.76f, boardY + (float(row) - 0.5f) * 0.7f, 0.75f},
                    {0.72f, 0.66f, 0.08f}, glassLook);
                if (row == 0 && col == 1) middle = &glass.object();
              }
            // The rim in four arcs.
            for (int a = 0; a < 4; ++a) {
              const float angle = float(a) * 1.5707963f + 0.785f;
              meshPart(pieces, "RimPiece", MeshKind::Box,
                    {std::cos(angle) * kRimRadius, kRimHeight, std::sin(angle) * kRimRadius},
                    {0.5f, 0.09f, 0.09f}, rimLook);
            }
            // The moment it breaks: a white flash where the board was and splinters of glass,
            // thrown from the middle piece (no objects of their own: a dunk makes enough).
            auto& flash = middle->addComponent<engine::ParticleBurst>();
            flash.look = engine::ParticleBurst::Look::Puff;
            flash.colors = {engine::Color{1.0f}};
            flash.count = 1;
            flash.minSpeed = flash.maxSpeed = 0;
            flash.gravity = 0;
            flash.lifetime = 0.3f;
            flash.startSize = 5.0f;
            flash.endSize = 7.0f;
            flash.playOnAwake = true;
            auto& glass = middle->addComponent<engine::ParticleBurst>();
            glass.look = engine::ParticleBurst::Look::Sparkle;
            glass.colors = {rgb(0xffffff), rgb(0xd9efff), rgb(0xa8d8ff)};
            glass.count = 70;
            glass.spreadAngle = 180;
            glass.minSpeed = 3;
            glass.maxSpeed = 9;
            glass.gravity = 9.81f;
            glass.drag = 0.5f;
            glass.lifetime = 1.4f;
            glass.startSize = 0.22f;
            glass.endSize = 0.12f;
            glass.playOnAwake = true;
          }};
}

}  // namespace game
