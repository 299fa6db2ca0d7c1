#include "game/content/DunkBuilder.h"

#include "engine/animation/Animator.h"
#include "engine/animation/Animators.h"
#include "engine/animation/PoseDriver.h"
#include "engine/camera/CameraRig.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleBurst.h"
#include "engine/ui/Image.h"
#include "game/assets/GameAssets.h"
#include "game/content/BallBuilder.h"
#include "game/content/CourtLayout.h"
#include "game/content/HoopBuilder.h"
#include "game/content/SceneParts.h"
#include "game/content/UiKit.h"
#include "game/court/GameControl.h"
#include "game/economy/DunkControl.h"
#include "game/economy/DunkSO.h"
#include "game/economy/DunkerControl.h"
#include "game/economy/IncrementalButton.h"
#include "game/util/FloatingText.h"

namespace game {

using engine::MeshKind;
using engine::Object;
using engine::PoseDriver;
using engine::rgb;
using engine::vec3;
namespace palette = ui::palette;

namespace {

using court::kHoopZ;
// The dunk view: from just beyond the last row (z 17.5, figures 0.35 either side of a slot) to
// the spot under the rim where the dunker lands.
constexpr vec3 kDunkViewFrom{7.6f, 4.4f, kHoopZ - 3.3f};
constexpr vec3 kDunkViewAt{0.0f, 1.9f, kHoopZ - 0.4f};
static_assert(kDunkViewFrom.z > court::rowZ(court::kRows - 1) + 1.0f, "the view stands beyond the last row");

engine::Template billTemplate() {
  // Every bill of every show shares the two looks.
  auto paper = engine::makeMaterial(rgb(0x3fbf5f));
  auto mark = engine::makeMaterial(rgb(0x1f8a3f));
  return {"DunkBill", [paper, mark](Object& root) {
            meshPart(root, "Paper", MeshKind::Box, vec3{0}, {0.5f, 0.02f, 0.25f}, paper);
            meshPart(root, "Mark", MeshKind::Box, {0, 0.012f, 0}, {0.16f, 0.01f, 0.16f}, mark);
          }};
}

engine::Template freeBallTemplate(std::shared_ptr<const engine::AnimatorController> clips) {
  engine::Template ball = ballTemplate(std::move(clips));
  // The build function is copied into the capture because the local template is gone by the time a
  // ball is made. The ball's own build runs first, as the lines after it need the Rigidbody and
  // Collider on the root.
  return {"FreeBall", [build = ball.build](Object& root) {
            build(root);
            // Loose at once, and gone after a while.
            root.getComponent<engine::Rigidbody>()->setKinematic(false);
            root.getComponent<engine::Collider>()->setEnabled(true);
            root.addComponent<Lifetime>().seconds = 4.0f;
          }};
}

// The meter: a dark pill over the buy buttons, filled from the left in orange.
engine::Image& buildMeter(Object& hud) {
  Object& pill = ui::element(hud, "DunkMeter", {0.5f, 0.0f}, {520, 64}, {0, 500});
  ui::roundRect(pill, palette::shade, 32).raycastTarget = false;
  // The fill is 20 smaller than the pill both ways, which leaves a dark rim of 10 all round. It
  // starts at 0, so the meter shows empty.
  Object& fillArea = ui::element(pill, "Fill", {0.5f, 0.5f}, {500, 44});
  engine::Image& fill = ui::roundRect(fillArea, palette::orange, 22);
  fill.raycastTarget = false;
  fill.type = engine::Image::Type::Filled;
  fill.fillMethod = engine::Image::FillMethod::Horizontal;
  fill.setFillAmount(0.0f);
  ui::label(ui::element(pill, "Label", {0.5f, 0.5f}, {380, 56}), "DUNK", 40);
  return fill;
}

}  // namespace

engine::Template dunkerTemplate(std::shared_ptr<const engine::AnimatorController> clips) {
  // The looks of every show's dunker, which nothing changes once it is built.
  auto legs = engine::makeMaterial(rgb(0x1d2b53));
  auto jersey = engine::makeMaterial(palette::gold);
  auto skin = engine::makeMaterial(rgb(0x8d5a3b));
  auto leather = engine::makeMaterial(rgb(0xf07b22));
  return {"Dunker", [clips, legs, jersey, skin, leather](Object& root) {
            // The clips lift and crouch inner nodes: the root itself is what runs to the hoop.
            Object& lift = node(root, "Lift", vec3{0});
            Object& body = node(lift, "Body", vec3{0});
            meshPart(body, "LegLeft", MeshKind::Capsule, {-0.17f, 0.45f, 0}, {0.22f, 0.45f, 0.22f},
                 legs);
            meshPart(body, "LegRight", MeshKind::Capsule, {0.17f, 0.45f, 0}, {0.22f, 0.45f, 0.22f},
                 legs);
            Object& spine = node(body, "Spine", {0, 0.95f, 0});
            meshPart(spine, "Torso", MeshKind::Capsule, {0, 0.35f, 0}, {0.6f, 0.4f, 0.4f}, jersey);
            meshPart(spine, "Head", MeshKind::Sphere, {0, 0.98f, 0}, vec3{0.4f}, skin);
            Object& armLeft = node(spine, "ArmLeft", {-0.38f, 0.35f, 0});
            meshPart(armLeft, "Mesh", MeshKind::Capsule, vec3{0}, {0.16f, 0.32f, 0.16f}, skin);
            Object& armRight = node(spine, "ArmRight", {0.38f, 0.35f, 0});
            meshPart(armRight, "Mesh", MeshKind::Capsule, vec3{0}, {0.16f, 0.32f, 0.16f}, skin);
            Object& hand = node(armRight, "RightHand", {0, -0.38f, 0.05f});
            Object& ball = node(hand, "Ball", {0, -0.1f, 0.1f});
            meshPart(ball, "Mesh", MeshKind::Sphere, vec3{0}, vec3{kBallDiameter}, leather);

            root.addComponent<engine::Animator>().setController(clips);
            auto& rig = root.addComponent<PoseDriver>();
            rig.bind("lean", PoseDriver::Kind::Turn, spine);
            rig.bind("crouch", PoseDriver::Kind::Move, body, 0.0f, -1.0f).axis = {0, 1, 0};
            rig.bind("lift", PoseDriver::Kind::Move, lift, 0.0f, 1.0f).axis = {0, 1, 0};
            rig.bindSwing("rightArm", armRight, {0.38f, 0.65f, 0});
            rig.bindSwing("leftArm", armLeft, {-0.38f, 0.65f, 0});
            auto& dunker = root.addComponent<DunkerControl>();
            dunker.ball = ball;
            dunker.rightHandTr = hand;
          }};
}

void buildDunkShow(engine::Scene& scene, const engine::AssetDatabase& assets,
                   const CourtHandles& court, const HudHandles& hud, Object& courtRig,
                   engine::Light& sun) {
  using namespace game::court;
  GameControl& control = court.control;
  Object* managers = &control.object();
  auto& dunk = managers->addComponent<DunkControl>();
  dunk.court = control.dunkCourt();
  const DunkSO& lists = assets.get<DunkSO>(kDunkAsset);
  dunk.dunkNeededCash = lists.dunkNeededCash;
  dunk.dunkEarn = lists.dunkEarn;

  // The HUD's meter, and its buttons gathered into the group the show hides.
  dunk.progressBar = buildMeter(hud.panel);
  Object& buttons = ui::filler(hud.panel, "IncButtons");
  for (IncrementalButton* button : {&hud.speedButton, &hud.buyButton, &hud.incomeButton})
    button->transform().setParent(&buttons.transform(), false);
  dunk.incButtons = buttons;

  // The court view is the court's own rig (the one the developer panel tunes). The show plays
  // in the strip between the last row and the hoop, where no figure ever stands: the dunk view
  // looks at the rim from inside it, past the front right corner of the last row, so no figure
  // can come between it and the rim on any court, and the dunker runs in along its line of
  // sight.
  Object& dunkRig = scene.createObject("DunkRig");
  dunkRig.transform().setPosition(kDunkViewFrom);
  dunkRig.transform().lookAt(kDunkViewAt);
  dunkRig.addComponent<engine::CameraRig>().fieldOfView = 50.0f;
  dunkRig.setActive(false);
  dunk.cm1 = courtRig;
  dunk.cm2 = dunkRig;

  sun.intensity = DunkControl::kBrightIntensity;
  dunk.directionalLight = sun;
  Object& spot = scene.createObject("DunkSpotLight");
  spot.transform().setPosition({0, 9.0f, kHoopZ - 6.0f});
  auto& spotLight = spot.addComponent<engine::Light>();
  spotLight.type = engine::Light::Type::Spot;
  spotLight.intensity = 2.5f;
  spotLight.range = 18.0f;
  spotLight.spotAngle = 30.0f;
  spot.setActive(false);
  dunk.spotLight = spotLight;

  auto ballClips = scene.engine().animators().controller("ball");
  dunk.dunkerPrefab = dunkerTemplate(scene.engine().animators().controller("dunker"));
  dunk.freeBall = freeBallTemplate(ballClips);
  dunk.fracturedHoopPrefab = fracturedHoopTemplate();
  dunk.moneyPrefab = billTemplate();
  Object& spawn = scene.createObject("DunkerSpawn");
  spawn.transform().setPosition(glm::mix(vec3{kDunkViewFrom.x, 0, kDunkViewFrom.z},
                                         vec3{kDunkViewAt.x, 0, kDunkViewAt.z}, 0.6f));
  dunk.dunkerSpawnTr = spawn;
  Object& dunkPos = scene.createObject("DunkPos");
  dunkPos.transform().setPosition({0, 0, kHoopZ - 1.0f});
  dunk.dunkPos = dunkPos;
  dunk.moneyPosForDunk = control.wiring.moneyPos;
  dunk.hoopParent = court.hoop;

  for (float x : {-4.0f, 4.0f}) {
    Object& o = scene.createObject("DunkConfetti");
    o.transform().setPosition({x, 1.0f, kHoopZ - 2.0f});
    auto& burst = o.addComponent<engine::ParticleBurst>();
    burst.colors = {rgb(0xff6b6b), rgb(0xffd166), rgb(0x4ecdc4), rgb(0x5b8def), rgb(0xc77dff)};
    burst.count = 120;
    burst.minSpeed = 7;
    burst.maxSpeed = 12;
    burst.lifetime = 3;
    dunk.confetties.emplace_back(burst);
  }
}

}  // namespace game
