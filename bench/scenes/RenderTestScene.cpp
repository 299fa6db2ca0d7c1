/*
 * Fills an empty scene in code with a fixed set of sample content, using constants throughout, so
 * each build asks for the same objects. Three helpers create an object in the scene, give it its
 * components and return a reference, which the builder uses to adjust whatever differs from the
 * common case. The order is camera and lights, then the 3D objects, then a screen canvas whose
 * widgets hang under it as a tree, and last a canvas standing in the world. Parents must exist
 * before their children, since the UI helpers take the parent by reference.
 */
#include "bench/scenes/RenderTestScene.h"

#include "engine/camera/Camera.h"
#include "engine/core/Scene.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleBurst.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Panel.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace bench {

using namespace engine;

namespace {

// Returns the renderer rather than the object, so a caller can change a flag or the material in
// the same statement. Each call makes its own material, so changing one mesh's material is not
// meant to touch another's.
MeshRenderer& mesh(Scene& scene, const char* name, MeshKind kind, vec3 at, Color color,
                   vec3 scale = vec3{1.0f}) {
  Object& o = scene.createObject(name);
  o.transform().setPosition(at);
  o.transform().setLocalScale(scale);
  return o.addComponent<MeshRenderer>(kind, makeMaterial(color));
}

// Adds the RectTransform itself, so callers must not add a second one; they fetch it when they
// need another layout.
Object& uiObject(Scene& scene, const char* name, Object& parent, vec2 anchor, vec2 size,
                 vec2 offset = vec2{0.0f}) {
  Object& o = scene.createObject(name, &parent.transform());
  o.setLayer(layers::UI);
  o.addComponent<RectTransform>().place(anchor, size, offset);
  return o;
}

// The text gets a child object of its own, stretched over the parent, so the parent can carry an
// Image while the label follows its size.
Text& label(Scene& scene, Object& parent, const char* text, float size, bool bold) {
  Object& o = scene.createObject("Label", &parent.transform());
  o.setLayer(layers::UI);
  o.addComponent<RectTransform>().stretch();
  Text& t = o.addComponent<Text>();
  t.text = text;
  t.fontSize = size;
  t.bold = bold;
  return t;
}

}  // namespace

void buildRenderTestScene(Scene& scene) {
  Object& cam = scene.createObject("Main Camera");
  cam.tag = "MainCamera";
  cam.transform().setPosition({0, 9, -11});
  // Aims from the position set just above, so the position has to come first. From (0, 9, -11) to
  // (0, 0.6, 1) the view drops 8.4 over 12 forward, about 35 degrees down.
  cam.transform().lookAt({0, 0.6f, 1.0f});
  cam.addComponent<Camera>().fieldOfView = 55;

  Object& sun = scene.createObject("Sun");
  sun.transform().setEulerAngles({50, 30, 0});
  sun.addComponent<Light>().intensity = 1.1f;

  Object& spot = scene.createObject("Spot");
  spot.transform().setPosition({0, 6, 4});
  // Same x and z as the light's position, so it shines straight down.
  spot.transform().lookAt({0, 0, 4});
  Light& spotLight = spot.addComponent<Light>();
  spotLight.type = Light::Type::Spot;
  spotLight.color = rgb(0xffd27a);
  spotLight.intensity = 1.5f;

  mesh(scene, "Floor", MeshKind::Plane, {0, 0, 0}, rgb(0xe9b384), {40, 1, 60}).castShadows = false;
  mesh(scene, "Slot", MeshKind::Torus, {0, 0.05f, -3}, rgb(0x7bdcb5), {2, 2, 2});
  mesh(scene, "Box", MeshKind::Box, {-3, 0.5f, 0}, rgb(0xff6b6b));
  mesh(scene, "Sphere", MeshKind::Sphere, {-1, 0.5f, 0}, rgb(0xffd166));
  mesh(scene, "Cylinder", MeshKind::Cylinder, {1, 0.5f, 0}, rgb(0x4ecdc4), {1, 0.5f, 1});
  mesh(scene, "Capsule", MeshKind::Capsule, {3, 1, 0}, rgb(0x5b8def), {0.8f, 0.5f, 0.8f});
  mesh(scene, "Cone", MeshKind::Cone, {-2, 0.5f, 3}, rgb(0xc77dff));
  auto& faded =
      mesh(scene, "Faded", MeshKind::Capsule, {2, 1, 3}, rgb(0x5b8def, 0.45f), {0.8f, 0.5f, 0.8f});
  // The one mesh with a colour alpha below 1 (0.45) is also the one whose material has its
  // rendering mode set.
  faded.material().setFloat(Material::kRenderingMode, 2);

  Object& line = scene.createObject("Line");
  auto& lr = line.addComponent<LineRenderer>();
  // The ends share x and z with the box at (-3, 0.5, 0) and the capsule at (3, 1, 0); move them
  // together.
  lr.positions = {{-3, 1.2f, 0}, {-1, 1.6f, 1.5f}, {1, 1.6f, 1.5f}, {3, 1.6f, 0}};
  lr.setWidth(0.12f);
  lr.setColor(rgb(0xffffff, 0.9f));

  Object& confetti = scene.createObject("Confetti");
  confetti.transform().setPosition({0, 2, 2});
  auto& burst = confetti.addComponent<ParticleBurst>();
  burst.colors = {rgb(0xff6b6b), rgb(0xffd166), rgb(0x4ecdc4), rgb(0x5b8def), rgb(0xc77dff)};
  burst.playOnAwake = true;
  burst.lifetime = 3;

  Object& canvasObject = scene.createObject("Canvas");
  canvasObject.setLayer(layers::UI);
  canvasObject.addComponent<Canvas>();

  Object& top = uiObject(scene, "Money", canvasObject, {0.5f, 1}, {520, 110}, {0, -110});
  Image& pill = top.addComponent<Image>();
  pill.sprite = Sprite::RoundRect;
  // Half of the height of 110, which makes the ends full half circles; the bar below does the same
  // with 22 of 44.
  pill.cornerRadius = 55;
  pill.color = rgb(0x1d2b53, 0.75f);
  Object& coin = uiObject(scene, "Coin", top, {0, 0.5f}, {84, 84}, {60, 0});
  coin.addComponent<Image>().sprite = Sprite::Coin;
  Text& money = label(scene, top, "$12.5K", 64, true);
  money.outlineWidth = 3;

  Object& panel = uiObject(scene, "Panel", canvasObject, {0.5f, 0}, {900, 560}, {0, 420});
  panel.addComponent<Panel>().alpha = 0.95f;
  Image& back = panel.addComponent<Image>();
  back.sprite = Sprite::RoundRect;
  back.cornerRadius = 48;
  Object& title = uiObject(scene, "Title", panel, {0.5f, 1}, {820, 120}, {0, -90});
  Text& titleText = label(scene, title, "Speed <color=orange>x2.0</color>", 60, true);
  titleText.color = rgb(0x1d2b53);
  (void)titleText;

  Object& bar = uiObject(scene, "Bar", panel, {0.5f, 0.5f}, {760, 44}, {0, 20});
  Image& barBack = bar.addComponent<Image>();
  barBack.sprite = Sprite::RoundRect;
  barBack.cornerRadius = 22;
  barBack.color = rgb(0xdfe6f0);
  Object& fill = uiObject(scene, "Fill", bar, {0, 0}, {0, 0});
  // Replaces the zero-size placement from uiObject, so the fill covers the whole bar and the fill
  // amount alone decides how much shows.
  fill.getComponent<RectTransform>()->stretch();
  Image& fillImage = fill.addComponent<Image>();
  fillImage.sprite = Sprite::RoundRect;
  fillImage.cornerRadius = 22;
  fillImage.color = rgb(0x4ecdc4);
  fillImage.type = Image::Type::Filled;
  fillImage.setFillAmount(0.65f);
  for (int i = 0; i < 3; ++i) {
    // The anchors come out at 0.3, 0.65 and 1.0 along the bar: two stars, then the gift at its
    // right end. The middle one matches the fill amount of 0.65.
    Object& icon = uiObject(scene, "Reward", bar, {0.3f + 0.35f * float(i), 0.5f}, {90, 90});
    icon.addComponent<Image>().sprite = i == 2 ? Sprite::Gift : Sprite::Star;
  }

  Object& button = uiObject(scene, "BuyButton", panel, {0.5f, 0}, {560, 150}, {0, 120});
  Image& face = button.addComponent<Image>();
  face.sprite = Sprite::RoundRect;
  face.cornerRadius = 40;
  face.color = rgb(0x2ec27e);
  button.addComponent<Button>();
  label(scene, button, "BUY  $250", 62, true).outlineWidth = 3;

  Object& hand = uiObject(scene, "Hand", canvasObject, {0.5f, 0}, {150, 150}, {220, 160});
  hand.addComponent<Image>().sprite = Sprite::Hand;
  // Keeps the hand picture from being a pointer target itself.
  hand.getComponent<Image>()->raycastTarget = false;

  Object& label3d = scene.createObject("HoopLabel");
  label3d.transform().setPosition({0, 3.2f, 6});
  // Layout units become world units here: the 400 by 120 rectangle set below measures 4 by 1.2 in
  // the world.
  label3d.transform().setLocalScale(vec3{0.01f});
  // This is the camera's position, repeated by hand; if the camera moves, change it here too.
  label3d.transform().lookAt({0, 9, -11});
  Canvas& world = label3d.addComponent<Canvas>();
  world.renderMode = Canvas::RenderMode::WorldSpace;
  label3d.addComponent<RectTransform>().sizeDelta = {400, 120};
  label(scene, label3d, "+$120", 90, true).color = rgb(0x2ec27e);
}

}  // namespace bench
