#include "game/content/CourtBuilder.h"

#include <string>

#include "engine/animation/Animator.h"
#include "engine/animation/Animators.h"
#include "engine/animation/PoseDriver.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraRig.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleBurst.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/assets/GameAssets.h"
#include "game/behaviours/RagdollActions.h"
#include "game/content/CourtLayout.h"
#include "game/content/FigureBuilder.h"
#include "game/content/SceneParts.h"
#include "game/content/UiKit.h"
#include "game/court/Basketballer.h"
#include "game/court/GameControl.h"
#include "game/court/GameValuesSO.h"
#include "game/court/GridObject.h"
#include "game/court/GridSO.h"
#include "game/court/GridSystem.h"
#include "game/court/LookAtCanvas.h"
#include "game/court/PlayerAuraSO.h"
#include "game/economy/BuyButtonLock.h"
#include "game/economy/IncrementalButton.h"

namespace game {

using engine::MeshKind;
using engine::Object;
using engine::PoseDriver;
using engine::Ref;
using engine::rgb;
using engine::vec3;
using namespace game::court;

namespace {

// Where the camera stands: behind the start row and high above it, looking down the court so
// that the near row clears the buy buttons and the hoop stays under the money and level pills.
constexpr vec3 kCameraAt{0, 29.0f, -19.0f};
constexpr vec3 kCameraLooksAt{0, 0, 6.0f};
constexpr float kCameraFieldOfView = 50;
// The screen bands the camera's fit keeps clear, in reference canvas units.
constexpr float kFitSide = 30, kFitBottom = 300, kFitTop = 300;

// The tile of a slot: a flat disc (the slot's own material) with a ring painted around it.
constexpr float kTileDiameter = 2.1f;
constexpr float kTileThickness = 0.01f;  // the slot object's y scale
// The figure placed in the editor stands in the middle of the second row, one step in front of
// the start slot the tutorial fills first.
constexpr int kPlacedRow = 1, kPlacedColumn = 2;

void fading(engine::MeshRenderer& r) {
  r.sharedMaterials().front()->setFloat(engine::Material::kRenderingMode, 2);
  r.castShadows = false;
}

engine::Template earnText(const char* name, float size, engine::Color color) {
  return {name, [size, color](Object& root) {
            root.setLayer(engine::layers::UI);
            root.addComponent<engine::RectTransform>().sizeDelta = {size * 6, size * 1.5f};
            // A dark plate under the text (MoneyText fits it to the amount): bright or dark, the
            // court under it never washes the number out.
            ui::roundRect(root, rgb(0x0b1330, 0.85f), size * 0.45f).raycastTarget = false;
            auto& t = root.addComponent<engine::Text>();
            t.text = "+$0";
            t.fontSize = size;
            t.bold = true;
            t.color = color;
            t.wrap = false;
            // An opaque dark edge: the text reads on the light floor and on the dark stands.
            t.outlineWidth = size * 0.09f;
            t.outlineColor = rgb(0x0b1330);
          }};
}

engine::ParticleBurst& burst(Object& parent, const char* name, vec3 at,
                             engine::ParticleBurst::Look look, int count, float speed) {
  Object& o = node(parent, name, at);
  auto& b = o.addComponent<engine::ParticleBurst>();
  b.look = look;
  b.colors = {rgb(0xffc233), rgb(0xffffff), rgb(0xff8c1a), rgb(0x4ecdc4), rgb(0xff6b6b)};
  b.count = count;
  b.minSpeed = speed * 0.6f;
  b.maxSpeed = speed;
  b.spreadAngle = 60;
  b.lifetime = 1.4f;
  return b;
}

// The hoop at the far end: pole, board, the rim (the controller's `hoop`, target of the shots
// and of the shooters' turn) and the net, the canvas for basket income texts over it, and the
// three basket effects, from a plain sparkle to confetti for the hardest shots. Returns the
// whole hoop.
Object& buildHoop(engine::Scene& scene, GameControl& control) {
  // Built at its real size and drawn a quarter larger, so it reads from the far end.
  constexpr float size = 1.25f, rim = kRimHeight / size;
  Object& hoop = scene.createObject("Hoop");
  hoop.transform().setPosition({0, 0, kHoopZ});
  hoop.transform().setLocalScale(vec3{size});
  const engine::Color steel = rgb(0x3c4454);
  const float pole = (rim + 0.64f) * 0.5f;
  meshPart(hoop, "Pole", MeshKind::Cylinder, {0, pole, 2.0f}, {0.28f, pole, 0.28f}, steel);
  meshPart(hoop, "Arm", MeshKind::Box, {0, rim + 0.55f, 1.4f}, {0.18f, 0.18f, 1.2f}, steel);
  meshPart(hoop, "Backboard", MeshKind::Box, {0, rim + 0.75f, 0.75f}, {2.3f, 1.4f, 0.08f},
           rgb(0xffffff));
  meshPart(hoop, "BoardFrame", MeshKind::Box, {0, rim + 0.45f, 0.7f}, {0.74f, 0.54f, 0.04f},
           rgb(0xff4d5e));
  meshPart(hoop, "BoardWindow", MeshKind::Box, {0, rim + 0.47f, 0.68f}, {0.58f, 0.38f, 0.02f},
           rgb(0xffffff));
  Object& rimObject = node(hoop, "Rim", {0, rim, 0});
  auto& ring = meshPart(rimObject, "RimRing", MeshKind::Torus, vec3{0.0f}, {1.05f, 0.6f, 1.05f},
                        rgb(0xff6a1a));
  ring.detail.tubeRadius = 0.05f;
  fading(meshPart(rimObject, "Net", MeshKind::Cone, {0, -0.3f, 0}, {0.9f, -0.55f, 0.9f},
                  rgb(0xffffff, 0.85f)));
  control.wiring.hoop = rimObject;
  control.wiring.hoopCanvas =
      worldCanvas(hoop, "HoopCanvas", {0, rim + 1.6f, 0}, 0.011f, {600, 200});
  control.wiring.earnTextForBasket = earnText("EarnTextForBasket", 110, ui::palette::gold);
  control.wiring.basicShootPart =
      burst(rimObject, "BasicShootPart", {0, 0.2f, 0}, engine::ParticleBurst::Look::Sparkle, 30, 4);
  control.wiring.midShootPart =
      burst(rimObject, "MidShootPart", {0, 0.2f, 0}, engine::ParticleBurst::Look::Sparkle, 60, 6);
  control.wiring.hardShootPart =
      burst(rimObject, "HardShootPart", {0, 0.2f, 0}, engine::ParticleBurst::Look::Confetti, 90, 8);
  return hoop;
}

}  // namespace

GridObject& buildSlot(Object& points, const GridSO& colours, int row, int column) {
  engine::Scene& scene = points.scene();
  const float slotY = kSlotY - RagdollOpenAction::kFieldRest;
  Object& slot = node(points, "Slot " + std::to_string(row + 1) + "-" + std::to_string(column + 1),
                      {columnX(column), slotY, rowZ(row)});
  slot.transform().setLocalScale({kTileDiameter, kTileThickness, kTileDiameter});
  auto& tile = slot.addComponent<engine::MeshRenderer>(
      MeshKind::Cylinder, engine::makeMaterial(colours.inactiveColor));
  tile.detail.segments = 40;
  fading(tile);
  // A thin box just under the floor's top: the figures' triggers find it, the figures stand
  // on the floor, and the tile's pulse never lifts anyone.
  const float height = 0.1f, top = 0.0f;
  slot.addComponent<engine::Collider>(engine::ColliderDef{
      .shape = engine::ColliderShape::Box,
      .center = {0, (top - height * 0.5f - kSlotY) / kTileThickness, 0},
      .size = {1.0f, height / kTileThickness, 1.0f}});
  auto& grid = slot.addComponent<GridObject>();
  grid.areaType = GridObject::Area(row);
  grid.incomeMultiplier = 1.0f;
  auto& animator = slot.addComponent<engine::Animator>();
  animator.setController(scene.engine().animators().controller("slot"));
  slot.addComponent<PoseDriver>().bind("scale", PoseDriver::Kind::Scale, slot, 1);
  // The painted ring: gold on the start row, where lines begin.
  const bool start = row == 0;
  auto& ring = meshPart(slot, "Ring", MeshKind::Torus, vec3{0.0f}, vec3{0.96f, 1.0f, 0.96f},
                        start ? rgb(0xffc233, 0.95f) : rgb(0xffffff, 0.6f));
  ring.detail.tubeRadius = start ? 0.035f : 0.025f;
  ring.detail.segments = 48;
  fading(ring);
  return grid;
}

namespace {

struct Field {
  std::vector<GridObject*> slots;  // row by row from the start row
  GridObject* placed = nullptr;    // the slot of the figure placed in the editor
};

// The field: the controller of the layout with its corner and the 30 slot objects as the
// children of one parent, row by row from the start row.
Field buildSlots(engine::Scene& scene, const engine::AssetDatabase& assets) {
  Field built;
  const auto& colours = assets.get<GridSO>(kGridAsset);
  // The field rests below the floor's level and rises while a figure is held (the held state
  // tweens it between those two heights); the slots lie just above the floor at rest.
  Object& field = scene.createObject("GridSystem");
  field.transform().setPosition({0, RagdollOpenAction::kFieldRest, 0});
  const float slotY = kSlotY - RagdollOpenAction::kFieldRest;
  Object& corner = node(field, "StartPoint", {-0.25f, slotY, kFirstRowZ});
  Object& points = node(field, "Grids");
  auto& layout = field.addComponent<GridSystem>();
  layout.startPoint = corner;
  layout.parent = points;
  layout.pointDef = {kSlotSpacing, kSlotSpacing};
  layout.courtLenght = {kSlotSpacing * float(kColumns), kSlotSpacing * float(kRows)};

  for (int row = 0; row < kRows; ++row)
    for (int column = 0; column < kColumns; ++column) {
      GridObject& grid = buildSlot(points, colours, row, column);
      built.slots.push_back(&grid);
      if (row == kPlacedRow && column == kPlacedColumn) built.placed = &grid;
    }
  // The editor's validation of the layout, as saved with the scene.
  layout.SetPointPos();
  return built;
}

// The figure placed in the editor: it stands until the tutorial has been played or a layout is
// stored (its slot replaces it then).
Basketballer* placeFigure(engine::Scene& scene, GameControl& control, GridObject& slot) {
  Object& root = scene.instantiate(control.wiring.basketballerPrefab,
                                   &control.wiring.basketballersParent->transform());
  const vec3 at = slot.transform().position();
  root.transform().setPosition({at.x, 0.0f, at.z});
  auto* figure = root.getComponentInChildren<Basketballer>(true);
  if (!figure) return nullptr;
  if (figure->aura) figure->aura->setActive(true);
  figure->confirmedGridObject = slot;
  slot.currentBasketballer = figure;
  return figure;
}

// The bought event of a button, bound to an operation of the controller.
void bindBought(IncrementalButton& upgrade, Ref<GameControl> control,
                void (GameControl::*operation)()) {
  upgrade.ButtonEvents.OnBought.subscribe([control, operation] {
    if (GameControl* c = control.get()) (c->*operation)();
  });
}

// Every slot's tile, a figure standing on the outer slots and the backboard stay on the screen,
// with the HUD's bands clear: the top one holds the pills and the reward track (its drawn bar
// ends 298 units below the top), the bottom one the buy buttons. A 9:16 screen widens the rig's
// 50 degrees a little, so the backboard clears the bar; narrower screens widen it more.
void fitCourt(engine::CameraRig& rig) {
  constexpr float tile = kTileDiameter * 0.5f, figureTop = 3.7f, shoulder = 0.6f;
  const float left = columnX(0), right = columnX(kColumns - 1);
  const float nearRow = rowZ(0), farRow = rowZ(kRows - 1);
  for (float z : {nearRow - tile, farRow + tile}) {
    rig.fitPoints.push_back({left - tile, 0.0f, z});
    rig.fitPoints.push_back({right + tile, 0.0f, z});
  }
  for (float z : {nearRow, farRow}) {
    rig.fitPoints.push_back({left - shoulder, figureTop, z});
    rig.fitPoints.push_back({right + shoulder, figureTop, z});
  }
  // The backboard's top corners, the hoop drawn a quarter larger than built.
  constexpr float hoopScale = 1.25f;
  const float boardTop = kRimHeight + (0.75f + 0.7f) * hoopScale;
  const float boardZ = kHoopZ + 0.75f * hoopScale, boardHalf = 1.15f * hoopScale;
  rig.fitPoints.push_back({-boardHalf, boardTop, boardZ});
  rig.fitPoints.push_back({boardHalf, boardTop, boardZ});
  rig.fitInsets = {.left = kFitSide, .right = kFitSide, .bottom = kFitBottom, .top = kFitTop};
}

}  // namespace

CourtCameraHandles buildCourtCamera(engine::Scene& scene) {
  Object& camera = scene.createObject("Main Camera");
  camera.tag = "MainCamera";
  camera.transform().setPosition(kCameraAt);
  camera.transform().lookAt(kCameraLooksAt);
  auto& lens = camera.addComponent<engine::Camera>();
  // The court's rig holds the same view, so whatever tunes or blends the rigs starts from it.
  Object& rigObject = scene.createObject("CourtCamera");
  rigObject.transform().setPosition(camera.transform().position());
  rigObject.transform().setRotation(camera.transform().rotation());
  auto& rig = rigObject.addComponent<engine::CameraRig>();
  rig.fieldOfView = kCameraFieldOfView;
  fitCourt(rig);
  // The lens the screen needs from the first frame on: what is placed by screen points at build
  // time (where the bills fly to) sees the same view as the game.
  const engine::Screen& screen = scene.engine().screen();
  lens.fieldOfView = rig.fieldOfViewFor(screen.width, screen.height);
  return {.camera = camera, .rig = rigObject};
}

CourtHandles buildCourt(engine::Scene& scene, const engine::AssetDatabase& assets,
                        const UpgradeTracks& tracks, const HudHandles& hud) {
  // The floor the figures drop onto and stand on; the arenas only draw it.
  Object& floor = scene.createObject("CourtFloor");
  floor.setLayer(engine::layers::Ground);
  floor.addComponent<engine::Collider>(engine::ColliderDef{
      .shape = engine::ColliderShape::Box, .center = {0, -0.5f, (kNear + kFar) * 0.5f},
      .size = {kHalfWidth * 2.0f + 30.0f, 1.0f, kFar - kNear + 30.0f}});

  Object& controlObject = scene.createObject("GameControl");
  auto& control = controlObject.addComponent<GameControl>();
  control.wiring.GameValues = &assets.get<GameValuesSO>(kGameValuesAsset);
  control.wiring.PlayerAuraSO = &assets.get<PlayerAuraSO>(kPlayerAuraAsset);
  control.wiring.SpeedInc = tracks.speed;
  control.wiring.IncomeInc = tracks.income;
  control.wiring.basketballerPrefab = figureTemplate(assets, floor);
  control.wiring.earnTextPrefab = earnText("EarnText", 85, ui::palette::green);
  control.wiring.basketballersParent = scene.createObject("Basketballers");
  control.wiring.ballsParent = scene.createObject("Balls");
  {
    IncrementalButton& buy = hud.buyButton;
    control.wiring.buyButton = buy;
    auto& lock = buy.object().addComponent<BuyButtonLock>();
    lock.upgrade = buy;
    lock.levelText = buy._references.levelText;
    if (engine::Transform* pill = buy.transform().find("Price")) lock.pricePill = pill->object();
  }

  // Money won by a basket flies to the money pill at the top right of the screen.
  Object& moneyPos = scene.createObject("MoneyPos");
  if (engine::Camera* camera = engine::Camera::main(scene)) {
    const engine::Ray ray = camera->screenPointToRay({860.0f, 1820.0f});
    moneyPos.transform().setPosition(ray.point(14.0f));
  }
  control.wiring.moneyPos = moneyPos;

  Object& hoop = buildHoop(scene, control);
  Field field = buildSlots(scene, assets);
  Basketballer* placed = placeFigure(scene, control, *field.placed);

  const Ref<GameControl> ref(&control);
  bindBought(hud.buyButton, ref, &GameControl::BuyPlayer);
  bindBought(hud.speedButton, ref, &GameControl::SetAnimationSpeed);
  return {
      .control = control, .hoop = hoop, .slots = std::move(field.slots), .placedFigure = placed};
}

}  // namespace game
