#include "game/content/FigureBuilder.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/Animators.h"
#include "engine/animation/PoseDriver.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Ragdoll.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleBurst.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Panel.h"
#include "game/assets/GameAssets.h"
#include "game/content/CourtLayout.h"
#include "game/content/SceneParts.h"
#include "game/content/UiKit.h"
#include "game/court/Basketballer.h"
#include "game/court/Conditions.h"
#include "game/court/ConnectionFinder.h"
#include "game/court/GameValuesSO.h"
#include "game/court/LevelBadge.h"
#include "game/court/LookAtCanvas.h"
#include "game/statemachine/StateMachine.h"
#include "game/statemachine/TransitionTableSO.h"
#include "game/util/StayOnScreen.h"

namespace game {

using engine::Color;
using engine::MeshKind;
using engine::Object;
using engine::PoseDriver;
using engine::rgb;
using engine::vec3;

namespace {

enum class Build { Slim, Regular, Broad };
enum class Hair { None, Buzz, Spikes, Mohawk, Afro, Long };
enum class Hat { None, Headband, Cap, Beanie, Crown };
enum class Mustache { None, Thin, Thick, Beard };

struct Look {
  Color jersey;
  Color number;
  Build build;
  Color skin;
  Hair hair;
  Color hairColor;
  Hat hat;
  Color hatColor;
  Mustache mustache;
  Color shoes;
};

constexpr Color kLight = rgb(0xf2c299), kMedium = rgb(0xc98e5b), kDark = rgb(0x8d5a3b);
constexpr Color kWhite = rgb(0xffffff), kInk = rgb(0x1d2b53), kGold = rgb(0xffc233);
constexpr Color kBrown = rgb(0x5a3825), kBlack = rgb(0x1e1b1a), kBlond = rgb(0xe0b84f);

// From the rookie to the legend: the jerseys run through the rainbow to black and gold, the
// builds grow, and the heads collect hair styles, hats and mustaches.
constexpr Look kLooks[8] = {
    {rgb(0xe53935), kWhite, Build::Slim, kLight, Hair::Buzz, kBrown, Hat::None, {}, Mustache::None,
     kWhite},
    {rgb(0xfb8c00), kWhite, Build::Slim, kDark, Hair::Spikes, kBlack, Hat::None, {},
     Mustache::None, kWhite},
    {rgb(0xf2b705), kInk, Build::Regular, kMedium, Hair::Buzz, kBlack, Hat::Headband, kWhite,
     Mustache::None, kWhite},
    {rgb(0x2e9e4f), kWhite, Build::Regular, kLight, Hair::Mohawk, rgb(0xff7a1a), Hat::None, {},
     Mustache::Thin, kWhite},
    {rgb(0x12a4b6), kWhite, Build::Regular, kDark, Hair::Afro, kBlack, Hat::Headband,
     rgb(0xe53935), Mustache::None, kWhite},
    {rgb(0x2f6fe0), kWhite, Build::Broad, kMedium, Hair::None, {}, Hat::Cap, rgb(0xe53935),
     Mustache::Thick, kWhite},
    {rgb(0x7e3fe0), kWhite, Build::Broad, kLight, Hair::Long, kBlond, Hat::Beanie, rgb(0x2b2d42),
     Mustache::Beard, kWhite},
    {rgb(0x262633), kWhite, Build::Broad, kDark, Hair::None, {}, Hat::Crown, kGold, Mustache::Thick,
     kGold},
};

// Figure space: origin at the feet, +z the way the figure faces, +x its right.
struct BuildSize {
  float torsoWidth;
  float armRadius;
};
BuildSize sizeOf(Build b) {
  switch (b) {
    case Build::Slim: return {0.56f, 0.075f};
    case Build::Regular: return {0.66f, 0.085f};
    case Build::Broad: return {0.80f, 0.1f};
  }
  return {0.66f, 0.085f};
}
constexpr float kHipHeight = 0.95f;
constexpr float kSpineHeight = 1.0f;   // the waist, where the body leans
constexpr float kTorsoDepth = 0.4f;
constexpr float kTorsoCentre = 0.34f;  // spine space
constexpr float kTorsoHeight = 0.74f;
constexpr float kShoulderY = 0.6f;     // spine space
constexpr float kArmLength = 0.62f;
constexpr float kHeadY = 0.98f;        // spine space: the head bone, the head's centre
constexpr float kHeadRadius = 0.31f;
constexpr float kBodyScale = kFigureBodyScale;
constexpr int kWristbandsFrom = 3;  // the level index from which figures wear wristbands

// The outline grows with the level, so the eight levels tell apart without their colours: the
// torso widens and stretches up from the waist, and the head rides on it.
struct Silhouette {
  float width;
  float height;
};
constexpr Silhouette silhouetteOf(int level) {
  return {0.86f + 0.04f * float(level), 0.78f + 0.045f * float(level)};
}
constexpr float kHeight = kFigureHeight;  // to the top of the head

std::string key(const char* kind, const Color& c) {
  char text[64];
  std::snprintf(text, sizeof text, "%s_%02x%02x%02x", kind, int(c.r * 255), int(c.g * 255),
                int(c.b * 255));
  return text;
}

engine::MeshRenderer& mesh(Object& o, MeshKind kind, Color color, float gloss = 0.3f) {
  auto& r = o.addComponent<engine::MeshRenderer>(kind, engine::makeMaterial(color));
  r.sharedMaterials().front()->glossiness = gloss;
  r.detail.segments = 20;
  r.detail.rings = 10;
  return r;
}

// One part root and its alternatives: each alternative piece is one direct child with one
// renderer, made once however many levels show it, and hidden until a level shows it.
class Part {
 public:
  Part(Object& parent, const char* name) : root_(&node(parent, name)) {}
  Object& root() { return *root_; }

  Object& piece(const std::string& name, MeshKind kind, vec3 at, vec3 scale, Color color,
                float gloss = 0.3f, vec3 euler = vec3{0.0f}) {
    if (auto it = pieces_.find(name); it != pieces_.end()) return *it->second;
    Object& o = node(*root_, name, at);
    o.transform().setLocalScale(scale);
    o.transform().setLocalEulerAngles(euler);
    mesh(o, kind, color, gloss);
    o.setActive(false);
    pieces_.emplace(name, &o);
    return o;
  }
  bool made(const std::string& name) const { return pieces_.contains(name); }

 private:
  Object* root_;
  std::map<std::string, Object*> pieces_;
};

// Which of the seven bars light up for the digits 1 to 8: top, top right, bottom right, bottom,
// bottom left, top left, middle.
constexpr const char* kDigitBars[8] = {"bc", "abged", "abgcd", "fgbc", "afgcd", "afgedc", "abc",
                                       "abcdefg"};

struct Rig {
  Object* player;
  PoseDriver* pose;
  Part* torso;
  Part* legs;
  Part* head;
  Part* hair;
  Part* hat;
  Part* mustache;
  std::vector<engine::Ref<Object>> shown;  // the pieces of the level being built
};

void show(Rig& rig, Object& piece) { rig.shown.emplace_back(piece); }

void torsoPieces(Rig& rig, int level) {
  const Look& look = kLooks[level];
  const BuildSize s = sizeOf(look.build);
  const std::string build = std::to_string(int(look.build));
  Part& torso = *rig.torso;
  show(rig, torso.piece(key(("Jersey" + build).c_str(), look.jersey), MeshKind::Capsule,
                        {0, kTorsoCentre, 0}, {s.torsoWidth, kTorsoHeight * 0.5f, kTorsoDepth},
                        look.jersey));
  // The jersey number on the front, which faces the camera.
  const float w = 0.18f, h = 0.28f, bar = 0.05f;
  const float z = kTorsoDepth * 0.5f + 0.012f;
  struct Bar {
    char name;
    vec3 at;
    bool across;
  };
  const Bar bars[] = {{'a', {0, h * 0.5f, 0}, true},        {'b', {w * 0.5f, h * 0.25f, 0}, false},
                      {'c', {w * 0.5f, -h * 0.25f, 0}, false}, {'d', {0, -h * 0.5f, 0}, true},
                      {'e', {-w * 0.5f, -h * 0.25f, 0}, false}, {'f', {-w * 0.5f, h * 0.25f, 0}, false},
                      {'g', {0, 0, 0}, true}};
  for (const Bar& b : bars) {
    if (!std::strchr(kDigitBars[level], b.name)) continue;
    // Seen from the front, the figure's right is on the viewer's left.
    const vec3 at{-b.at.x, kTorsoCentre + 0.04f + b.at.y, z};
    const vec3 scale = b.across ? vec3{w + bar, bar, 0.02f} : vec3{bar, h * 0.5f + bar * 0.5f, 0.02f};
    show(rig, torso.piece(key((std::string("Number") + b.name).c_str(), look.number),
                          MeshKind::Box, at, scale, look.number, 0.1f));
  }
  // Bare arms, swung by the rig from the shoulders; the capsule's end is the hand. The torso's
  // outline stretches them with it, so a short build's arms are drawn a little longer: raised or
  // hanging, their ends stay near the hand that holds the ball, which is the same for every level.
  const float stretch = silhouetteOf(level).height;
  const float reach = (kArmLength + 0.3f * (1.0f - stretch)) / stretch;
  const std::string ofLevel = std::to_string(level);
  for (float side : {1.0f, -1.0f}) {
    const char* channel = side > 0 ? "rightArm" : "leftArm";
    const std::string arm =
        key(((side > 0 ? "ArmRight" : "ArmLeft") + ofLevel).c_str(), look.skin);
    const vec3 shoulder{side * (s.torsoWidth * 0.5f + s.armRadius * 0.9f), kShoulderY, 0};
    const bool fresh = !torso.made(arm);
    Object& a = torso.piece(arm, MeshKind::Capsule, shoulder - vec3{0, reach * 0.5f, 0},
                            {s.armRadius * 2, reach * 0.5f, s.armRadius * 2}, look.skin);
    if (fresh) rig.pose->bindSwing(channel, a, shoulder, 10);
    show(rig, a);
    if (level < kWristbandsFrom) continue;
    // Swung about the same shoulder as the arm, the band stays just above the hand.
    const std::string band =
        key(((side > 0 ? "WristbandRight" : "WristbandLeft") + ofLevel).c_str(), look.number);
    const bool freshBand = !torso.made(band);
    Object& b = torso.piece(band, MeshKind::Cylinder, shoulder - vec3{0, reach - 0.17f, 0},
                            {s.armRadius * 2.5f, 0.05f, s.armRadius * 2.5f}, look.number, 0.2f);
    if (freshBand) rig.pose->bindSwing(channel, b, shoulder, 10);
    show(rig, b);
  }
}

// The legs are the same for every build (the shorts carry the build), so only skin and shoes
// make alternatives: each piece costs every frame while the figure fades.
void legPieces(Rig& rig, int level) {
  const Look& look = kLooks[level];
  const BuildSize s = sizeOf(look.build);
  Part& legs = *rig.legs;
  constexpr float x = 0.15f, radius = 0.105f;
  for (float side : {1.0f, -1.0f}) {
    show(rig, legs.piece(key(side > 0 ? "LegRight" : "LegLeft", look.skin), MeshKind::Capsule,
                         {side * x, 0.47f, 0}, {radius * 2, 0.38f, radius * 2}, look.skin));
    // Rounded sneakers rather than blocks.
    show(rig, legs.piece(key(side > 0 ? "ShoeRight" : "ShoeLeft", look.shoes), MeshKind::Sphere,
                         {side * x, 0.07f, 0.06f}, {radius * 2 + 0.07f, 0.15f, 0.4f},
                         look.shoes, 0.5f));
  }
  const Color shorts = ui::darker(look.jersey, 0.8f);
  const float wider = silhouetteOf(level).width;
  show(rig, legs.piece(key(("Shorts" + std::to_string(level)).c_str(), shorts),
                       MeshKind::Cylinder, {0, 0.9f, 0},
                       {s.torsoWidth * 0.98f * wider, 0.18f, kTorsoDepth * 0.95f * wider}, shorts));
}

void headPieces(Rig& rig, const Look& look) {
  Part& head = *rig.head;
  const float d = kHeadRadius * 2;
  show(rig, head.piece(key("Face", look.skin), MeshKind::Sphere, {0, 0, 0}, vec3{d}, look.skin));
  for (float side : {1.0f, -1.0f}) {
    // Large, glossy eyes a little above the middle: the camera looks down on the heads.
    show(rig, head.piece(side > 0 ? "EyeRight" : "EyeLeft", MeshKind::Sphere,
                         {side * 0.115f, 0.08f, kHeadRadius * 0.88f}, {0.095f, 0.12f, 0.06f},
                         rgb(0x1b1b24), 0.9f));
  }
}

void hairPieces(Rig& rig, const Look& look) {
  Part& hair = *rig.hair;
  const Color c = look.hairColor;
  auto cap = [&] {
    return &hair.piece(key("HairCap", c), MeshKind::Sphere, {0, 0.07f, -0.02f},
                       {0.66f, 0.56f, 0.66f}, c, 0.2f);
  };
  switch (look.hair) {
    case Hair::None: break;
    case Hair::Buzz: show(rig, *cap()); break;
    case Hair::Spikes:
      show(rig, *cap());
      for (int i = -1; i <= 1; ++i)
        show(rig, hair.piece(key(("Spike" + std::to_string(i + 1)).c_str(), c), MeshKind::Cone,
                             {float(i) * 0.13f, 0.34f - float(i * i) * 0.03f, -0.02f},
                             {0.14f, 0.22f, 0.14f}, c, 0.2f, {0, 0, -float(i) * 18.0f}));
      break;
    case Hair::Mohawk:
      show(rig, hair.piece(key("Mohawk", c), MeshKind::Box, {0, 0.3f, -0.03f}, {0.1f, 0.2f, 0.58f},
                           c, 0.2f));
      break;
    case Hair::Afro:
      show(rig, hair.piece(key("Afro", c), MeshKind::Sphere, {0, 0.12f, -0.06f}, vec3{0.86f}, c,
                           0.1f));
      break;
    case Hair::Long:
      show(rig, *cap());
      show(rig, hair.piece(key("HairBack", c), MeshKind::Box, {0, -0.12f, -0.24f},
                           {0.56f, 0.5f, 0.14f}, c, 0.2f));
      break;
  }
}

void hatPieces(Rig& rig, const Look& look) {
  Part& hat = *rig.hat;
  const Color c = look.hatColor;
  switch (look.hat) {
    case Hat::None: break;
    case Hat::Headband: {
      Object& band = hat.piece(key("Headband", c), MeshKind::Torus, {0, 0.11f, 0}, vec3{0.65f}, c);
      band.getComponent<engine::MeshRenderer>()->detail.tubeRadius = 0.075f;
      show(rig, band);
      break;
    }
    case Hat::Cap:
      show(rig, hat.piece(key("CapDome", c), MeshKind::Sphere, {0, 0.1f, -0.01f},
                          {0.68f, 0.5f, 0.68f}, c));
      show(rig, hat.piece(key("CapBrim", c), MeshKind::Box, {0, 0.13f, 0.3f},
                          {0.44f, 0.035f, 0.32f}, c, 0.3f, {-8, 0, 0}));
      break;
    case Hat::Beanie: {
      show(rig, hat.piece(key("BeanieDome", c), MeshKind::Sphere, {0, 0.13f, -0.01f},
                          {0.7f, 0.58f, 0.7f}, c, 0.1f));
      Object& cuff = hat.piece(key("BeanieCuff", c), MeshKind::Torus, {0, 0.07f, 0}, vec3{0.68f}, c);
      cuff.getComponent<engine::MeshRenderer>()->detail.tubeRadius = 0.12f;
      show(rig, cuff);
      show(rig, hat.piece(key("BeaniePom", c), MeshKind::Sphere, {0, 0.46f, -0.02f}, vec3{0.17f},
                          kWhite, 0.1f));
      break;
    }
    case Hat::Crown:
      show(rig, hat.piece(key("CrownBand", c), MeshKind::Cylinder, {0, 0.34f, 0},
                          {0.5f, 0.07f, 0.5f}, c, 0.9f));
      for (int i = 0; i < 5; ++i) {
        const float a = glm::radians(90.0f + float(i) * 72.0f);
        show(rig, hat.piece(key(("CrownPoint" + std::to_string(i)).c_str(), c), MeshKind::Cone,
                            {std::cos(a) * 0.2f, 0.48f, std::sin(a) * 0.2f}, {0.11f, 0.16f, 0.11f},
                            c, 0.9f));
      }
      show(rig, hat.piece("CrownGem", MeshKind::Sphere, {0, 0.34f, 0.25f}, vec3{0.07f},
                          rgb(0xe53935), 0.9f));
      break;
  }
}

void mustachePieces(Rig& rig, const Look& look) {
  Part& m = *rig.mustache;
  const Color c = look.hair == Hair::None ? kBlack : look.hairColor;
  const float z = kHeadRadius * 0.93f;
  switch (look.mustache) {
    case Mustache::None: break;
    case Mustache::Thin:
      show(rig, m.piece(key("MustacheThin", c), MeshKind::Box, {0, -0.08f, z}, {0.2f, 0.035f, 0.05f},
                        c, 0.1f));
      break;
    case Mustache::Thick:
      show(rig, m.piece(key("MustacheThick", c), MeshKind::Capsule, {0, -0.085f, z},
                        {0.07f, 0.15f, 0.07f}, c, 0.1f, {0, 0, 90}));
      break;
    case Mustache::Beard:
      show(rig, m.piece(key("Beard", c), MeshKind::Sphere, {0, -0.17f, 0.1f}, {0.52f, 0.36f, 0.42f},
                        c, 0.1f));
      show(rig, m.piece(key("MustacheThick", c), MeshKind::Capsule, {0, -0.07f, z + 0.01f},
                        {0.07f, 0.15f, 0.07f}, c, 0.1f, {0, 0, 90}));
      break;
  }
}

// A floating canvas of `size` canvas units at `height` over the figure, turned to the camera.
Object& floatingCanvas(Object& player, const char* name, float height, engine::vec2 size) {
  return worldCanvas(player, name, {0, height, 0}, 0.01f, size);
}

void buildFigure(Object& root, GameValuesSO* values, const TransitionTableSO* table,
                 const engine::Ref<Object>& courtFloor) {
  engine::Engine& engine = root.scene().engine();
  Object& player = node(root, "Player");
  player.setLayer(engine::layers::Basketballer);
  // Facing the camera: the player sees faces and the jersey's front.
  player.transform().setLocalEulerAngles({0, 180, 0});
  player.addComponent<Conditions>();
  auto& figure = player.addComponent<Basketballer>();
  figure.GameValuesSO = values;
  auto& animator = player.addComponent<engine::Animator>();
  animator.setController(engine.animators().controller("figure"));
  auto& pose = player.addComponent<PoseDriver>();
  player.addComponent<StateMachine>(table);
  // The body the figure drops and stands with; the court's free-slot test sees it 0.35 from the
  // figure's centre, so it must stay narrow (see CourtLayout.h).
  figure.bodyCollider = player.addComponent<engine::Collider>(
      engine::ColliderDef{.shape = engine::ColliderShape::Box, .center = {0, kHeight * 0.5f, 0},
                          .size = {0.7f, kHeight, 0.5f}});
  figure.body = player.addComponent<engine::Rigidbody>(
      engine::RigidbodyDef{.mass = 1.0f, .drag = 0.5f, .angularDrag = 5.0f});
  // The trigger at the feet that finds the slot under the figure. Box against box is the
  // cheapest pair the physics tests: a sphere here cost a quarter of a full court's frame.
  auto& feet = player.addComponent<engine::Collider>(engine::ColliderDef{
      .shape = engine::ColliderShape::Box, .center = {0, 0.15f, 0}, .size = {0.5f, 0.5f, 0.4f},
      .isTrigger = true, .meetsTriggers = false});
  figure.feetTrigger = feet;

  // The body is drawn larger than it is built, so a figure reads well from the camera; the
  // collider above keeps the narrow footprint the court's spacing needs.
  Object& armature = node(player, "Armature");
  armature.transform().setLocalScale(vec3{kBodyScale});
  Object& hips = node(armature, "Hips", {0, kHipHeight, 0});
  Object& spine = node(hips, "Spine", {0, kSpineHeight - kHipHeight, 0});
  Object& headBone = node(spine, "HeadBone", {0, kHeadY, 0});
  // The rag doll a drag switches on: hips, spine and head joined, hanging from the head the drag
  // pulls. Animated, the bones are kinematic and follow the pose.
  auto& hipsBody = hips.addComponent<engine::Rigidbody>(
      engine::RigidbodyDef{.mass = 2.0f, .isKinematic = true, .drag = 1.0f, .angularDrag = 2.0f});
  auto& spineBody = spine.addComponent<engine::Rigidbody>(
      engine::RigidbodyDef{.isKinematic = true, .drag = 1.0f, .angularDrag = 2.0f});
  auto& headBody = headBone.addComponent<engine::Rigidbody>(
      engine::RigidbodyDef{.isKinematic = true, .useGravity = false});
  auto& ragdoll = player.addComponent<engine::Ragdoll>();
  ragdoll.addJoint(hipsBody, spineBody);
  ragdoll.addJoint(spineBody, headBody);
  const float handReach = kArmLength + 0.1f;
  const vec3 rightShoulder{sizeOf(Build::Regular).torsoWidth * 0.5f + 0.08f, kShoulderY, 0};
  Object& hand = node(spine, "RightHand", rightShoulder - vec3{0, handReach, -0.06f});

  // The legs hang from the hips, so a rag doll keeps them; their root stays at the feet.
  Part torso(spine, "Torso"), legs(hips, "Legs"), head(headBone, "Head"),
      hair(headBone, "Hair"), hat(headBone, "Hat"), mustache(headBone, "Mustache");
  pose.bind("lean", PoseDriver::Kind::Turn, spine);
  pose.bind("crouch", PoseDriver::Kind::Move, hips).axis = {0, -1, 0};
  legs.root().transform().setLocalPosition({0, -kHipHeight, 0});
  pose.bind("crouch", PoseDriver::Kind::Squash, legs.root(), 0, 1.0f / kHipHeight).axis = {0, 1, 0};
  // The feet stay on the floor while the hips go down.
  pose.bind("crouch", PoseDriver::Kind::Move, legs.root()).axis = {0, 1, 0};
  pose.bind("lift", PoseDriver::Kind::Move, armature).axis = {0, 1, 0};
  pose.bindSwing("rightArm", hand, rightShoulder, 10);

  Rig rig{&player, &pose, &torso, &legs, &head, &hair, &hat, &mustache, {}};
  Basketballer::LevelMeshes* levels[8] = {&figure.level1Meshes, &figure.level2Meshes,
                                          &figure.level3Meshes, &figure.level4Meshes,
                                          &figure.level5Meshes, &figure.level6Meshes,
                                          &figure.level7Meshes, &figure.level8Meshes};
  for (int level = 0; level < 8; ++level) {
    const Look& look = kLooks[level];
    rig.shown.clear();
    torsoPieces(rig, level);
    legPieces(rig, level);
    headPieces(rig, look);
    hairPieces(rig, look);
    hatPieces(rig, look);
    mustachePieces(rig, look);
    levels[level]->meshes = rig.shown;
    const Silhouette outline = silhouetteOf(level);
    levels[level]->torsoScale = {outline.width, outline.height, outline.width};
    levels[level]->headLift = kHeadY * (outline.height - 1.0f);
  }
  figure.meshes = {hair.root(), hat.root(), head.root(), legs.root(), mustache.root(), torso.root()};
  // Faded outside a line, the body fades as one: its far limbs and face stay hidden behind it.
  for (auto* r : armature.getComponentsInChildren<engine::MeshRenderer>(true))
    r->fadeGroup = player.id();
  figure.head = headBone;
  figure.armature = armature;
  figure.rightHandTarget = hand;

  // The aura ring: shown while a figure of this level is dragged.
  Object& aura = node(player, "Aura", {0, 0.04f, 0});
  aura.transform().setLocalScale({2.0f, 1.0f, 2.0f});
  auto& ring = mesh(aura, MeshKind::Torus, rgb(0x4cd964));
  ring.detail.tubeRadius = 0.07f;
  ring.sharedMaterials().front()->unlit = true;
  ring.castShadows = false;
  ring.setEnabled(false);
  aura.setActive(false);
  figure.aura = aura;

  // The floating canvas with the level badge; pass income texts appear on it too.
  Object& canvas = floatingCanvas(player, "Canvas", kHeight + 0.9f, {200, 120});
  auto& group = canvas.addComponent<engine::Panel>();
  ui::icon(ui::element(canvas, "BadgeRim", {0.5f, 0.5f}, {106, 106}), engine::Sprite::Circle,
           rgb(0xffffff, 0.95f));
  Object& disc = ui::element(canvas, "Badge", {0.5f, 0.5f}, {92, 92});
  auto& discImage = ui::icon(disc, engine::Sprite::Circle, kLooks[0].jersey);
  auto& number = ui::label(disc, "1", 64);
  auto& badge = canvas.addComponent<LevelBadge>();
  badge.player = figure;
  badge.number = number;
  badge.disc = discImage;
  badge.group = group;
  const auto colors = levelColors();
  badge.levelColors.assign(colors.begin(), colors.end());
  figure.canvas = canvas;

  // The card shown while the figure is dragged: its shot possibility and basket income.
  Object& card = floatingCanvas(player, "PlayerCard", kHeight + 1.9f, {320, 170});
  ui::roundRect(ui::filler(card, "Back"), rgb(0x0b1330, 0.8f), 30).raycastTarget = false;
  figure.playerCardPossibility =
      ui::label(ui::element(card, "Possibility", {0.5f, 0.72f}, {300, 70}), "0%", 52);
  figure.playerCardIncome = ui::label(ui::element(card, "Income", {0.5f, 0.28f}, {300, 70}),
                                      "$0", 52, ui::palette::gold);
  card.addComponent<StayOnScreen>();
  card.setActive(false);
  figure.playerCard = card;

  // "MISS!" over the figure; its animator's "miss" trigger pops it up and fades it out.
  Object& miss = floatingCanvas(player, "MissText", kHeight + 1.3f, {300, 110});
  auto& missLabel = ui::label(miss, "MISS!", 84, ui::palette::red);
  missLabel.outlineWidth = 6;
  missLabel.outlineColor = rgb(0xffffff, 0.9f);
  auto& missAnimator = miss.addComponent<engine::Animator>();
  missAnimator.setController(engine.animators().controller("miss"));
  auto& missPose = miss.addComponent<PoseDriver>();
  missPose.bindFade("alpha", missLabel, 0);
  missPose.bind("scale", PoseDriver::Kind::Scale, miss, 0);
  missPose.bind("rise", PoseDriver::Kind::Move, miss).axis = {0, 1, 0};
  figure.missText = miss;

  Object& puff = node(player, "MergeParticle", {0, kHeight * 0.5f, 0});
  auto& burst = puff.addComponent<engine::ParticleBurst>();
  burst.look = engine::ParticleBurst::Look::Puff;
  burst.colors = {rgb(0xffffff), rgb(0xffe08a), rgb(0xffc233)};
  burst.count = 40;
  burst.spreadAngle = 180;
  burst.minSpeed = 1.5f;
  burst.maxSpeed = 3.5f;
  burst.gravity = 0.5f;
  burst.lifetime = 0.8f;
  burst.startSize = 0.35f;
  burst.endSize = 0.05f;
  figure.mergeParticle = burst;

  // The link finder: kept at the figure's position with the world's axes, its box reaches one
  // row on towards the hoop, across the neighbouring columns.
  Object& finder = node(root, "ConnectFinder");
  finder.setLayer(engine::layers::IgnoreRaycast);
  const float reach = court::kSlotSpacing;
  auto& reachBox = finder.addComponent<engine::Collider>(engine::ColliderDef{
      .shape = engine::ColliderShape::Box, .center = {0, 2.5f, reach},
      .size = {reach * 2.4f, 6.0f, reach * 0.85f}, .isTrigger = true, .meetsTriggers = false});
  // Both triggers reach into the floor, which tells them nothing: the physics need not test it.
  if (Object* floor = courtFloor.get())
    if (auto* ground = floor->getComponent<engine::Collider>()) {
      engine.physics().ignoreCollision(reachBox, *ground);
      engine.physics().ignoreCollision(feet, *ground);
    }
  auto& line = finder.addComponent<engine::LineRenderer>();
  line.setPositionCount(2);
  line.setWidth(0.24f);
  line.startColor = rgb(0xfff3b0, 0.95f);
  line.endColor = rgb(0xffc233, 0.95f);
  line.setEnabled(false);
  auto& links = finder.addComponent<ConnectionFinder>();
  links.thisPlayer = figure;
  links.lineRenderer = line;
  links.reachBox = reachBox;
  figure.connectFinder = finder;
}

}  // namespace

std::array<Color, 8> levelColors() {
  std::array<Color, 8> colors{};
  for (size_t i = 0; i < colors.size(); ++i) colors[i] = kLooks[i].jersey;
  return colors;
}

engine::Template figureTemplate(const engine::AssetDatabase& assets,
                                engine::Ref<engine::Object> courtFloor) {
  GameValuesSO* values = &assets.get<GameValuesSO>(kGameValuesAsset);
  const TransitionTableSO* table = &assets.get<TransitionTableSO>(kFigureTransitionsAsset);
  return {"Basketballer", [values, table, courtFloor](Object& root) {
            buildFigure(root, values, table, courtFloor);
          }};
}

}  // namespace game
