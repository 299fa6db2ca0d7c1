/*
 * Builds the template for a ball: a root with the physics and animation parts, and children for
 * the visible mesh, the canvas and the bills. The Ball component gets references to its animator,
 * mesh, canvas and money. A new ball starts at rest, with its collider, animator and money
 * switched off and its body kinematic, so other code has to wake each part when needed.
 */
#include "game/content/BallBuilder.h"

#include "engine/animation/Animator.h"
#include "engine/motion/SpringChain.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/court/Ball.h"

namespace game {

using engine::MeshKind;
using engine::Object;
using engine::rgb;

namespace {
// Only the drawn size; the collider and the spring radius are taken from kBallDiameter.
constexpr float kBallMeshDiameter = 0.56f;
}  // namespace

engine::Template ballTemplate(std::shared_ptr<const engine::AnimatorController> basketClips) {
  // One look of each part for every ball: nothing changes a ball's materials once it is built,
  // and a ball made in play makes none.
  auto leather = engine::makeMaterial(rgb(0xf07b22));
  leather->glossiness = 0.5f;
  auto seams = engine::makeMaterial(rgb(0x2b1a10));
  auto notes = engine::makeMaterial(rgb(0x3fbf5f));
  // The captured shared pointers keep the clips and materials alive as long as the template.
  // Changing one of these materials would recolour every ball.
  return {"Ball", [basketClips, leather, seams, notes](Object& root) {
            engine::Scene& scene = root.scene();
            auto& ball = root.addComponent<Ball>();
            root.addComponent<engine::Rigidbody>(
                engine::RigidbodyDef{.mass = 0.6f, .isKinematic = true, .angularDrag = 0.3f});
            auto& collider = root.addComponent<engine::Collider>(engine::ColliderDef{
                .shape = engine::ColliderShape::Sphere, .radius = kBallDiameter * 0.5f});
            // Off from the start, so a new ball touches nothing until its collider is enabled.
            collider.setEnabled(false);
            // A fifth larger than the collider's radius, 0.6 of the diameter against 0.5, so the
            // springs react slightly before the ball's surface reaches them.
            root.addComponent<engine::SpringCollider>().radius = kBallDiameter * 0.6f;
            auto& animator = root.addComponent<engine::Animator>();
            animator.setController(basketClips);
            animator.setEnabled(false);
            ball.animator = animator;

            // Drawn about twice a hand across, smaller than the body the physics and the net's
            // springs see, which stays as it is.
            Object& mesh = scene.createObject("Mesh", &root.transform());
            mesh.transform().setLocalScale(engine::vec3{kBallMeshDiameter});
            mesh.addComponent<engine::MeshRenderer>(MeshKind::Sphere, leather);
            // The seams.
            for (float turn : {0.0f, 90.0f}) {
              // The rings are children of the mesh and take its scale, so 1.01 puts them just
              // outside the leather at about 0.566 across. The turns of 0 and 90 degrees make them
              // cross at right angles.
              Object& seam = scene.createObject("Seam", &mesh.transform());
              seam.transform().setLocalEulerAngles({90.0f, turn, 0.0f});
              seam.transform().setLocalScale(engine::vec3{1.01f});
              seam.addComponent<engine::MeshRenderer>(MeshKind::Torus, seams).detail.tubeRadius =
                  0.02f;
            }
            ball.mesh = mesh;

            Object& canvas = scene.createObject("Canvas", &root.transform());
            canvas.transform().setLocalPosition({0, 0.6f, 0});
            // One hundred canvas units make one world unit. The canvas hangs on the root, so the
            // mesh's own scale and turning don't affect it.
            canvas.transform().setLocalScale(engine::vec3{0.01f});
            canvas.addComponent<engine::Canvas>().renderMode = engine::Canvas::RenderMode::WorldSpace;
            ball.canvas = canvas;

            Object& money = scene.createObject("Money", &root.transform());
            for (int i = 0; i < kBillsPerBall; ++i) {
              Object& bill = scene.createObject("Bill", &money.transform());
              // The bills sit a quarter turn apart, 0.25 from the centre, so a fifth would land on
              // the first. The extra 20 degrees of yaw and 10 of tilt keep them from looking
              // neatly lined up.
              const float angle = float(i) * 90.0f;
              bill.transform().setLocalEulerAngles({0.0f, angle + 20.0f, 10.0f});
              const engine::vec3 out = engine::fromEuler({0.0f, angle, 0.0f}) * engine::kForward;
              bill.transform().setLocalPosition(out * 0.25f);
              bill.transform().setLocalScale({0.22f, 0.012f, 0.11f});
              bill.addComponent<engine::MeshRenderer>(MeshKind::Box, notes);
            }
            // Hidden through the parent, so one switch shows or hides all the bills.
            money.setActive(false);
            ball.moneyParent = money;
          }};
}

}  // namespace game
