/*
 * Lets a test assemble a scene, step it frame by frame and steer it with an injected pointer. A
 * test derives from CourtFixture and calls load with a callback that adds slots and figures
 * through slot and place. It then advances with frame and reads the figures back through the
 * pointers it kept, players or stateOf. load has to come first, because control, figures and
 * camera are null until it has built the scene. The tuning values and tracks belong to the fixture
 * and the controller gets pointers to them, so a test can change them between frames.
 */
#pragma once
// A tiny court built in code: the controller with tuning values made here, a camera looking down
// at the floor, slots where the test puts them, and a small figure template with every part a
// figure has (body collider, slot trigger, flags, state machine on the shipped transition table,
// six part roots with two meshes each, an aura and a link finder).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/persist/PrefStore.h"
#include "engine/physics/Collider.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "game/assets/GameAssets.h"
#include "game/court/Basketballer.h"
#include "game/court/Conditions.h"
#include "game/court/ConnectionFinder.h"
#include "game/court/GameControl.h"
#include "game/court/GameValuesSO.h"
#include "game/court/GridObject.h"
#include "game/court/PlayerAuraSO.h"
#include "game/economy/IncrementalData.h"
#include "game/statemachine/StateMachine.h"
#include "game/statemachine/TransitionTableSO.h"

namespace game::test {

using engine::Object;
using engine::Scene;
using engine::vec3;
using Area = GridObject::Area;

// Percentages and income factors differ from area to area, so a lookup that picks the wrong area
// gives a different number.
inline void fillValues(GameValuesSO& v) {
  v.defaultPassIncome = 1;
  v.defaultShootIncome = 10;
  v.startAreaShootPossibilityPercent = 30;
  v.area2ShootPossibilityPercent = 40;
  v.area3ShootPossibilityPercent = 50;
  v.area4ShootPossibilityPercent = 60;
  v.area5ShootPossibilityPercent = 70;
  v.area6ShootPossibilityPercent = 80;
  v.startAreaShootIncomeMultiply = 1;
  v.area2ShootIncomeMultiply = 2;
  v.area3ShootIncomeMultiply = 3;
  v.area4ShootIncomeMultiply = 4;
  v.area5ShootIncomeMultiply = 5;
  v.area6ShootIncomeMultiply = 6;
  // One entry per area, in the order of areas below, and not one per level: the level multiplies
  // its area's entry. A level 3 figure on area2 has 40 + 3 x 5 = 55.
  v.shootPossibilitiesForPlayerLevel = {2, 5, 5, 5, 5, 5};
  // The factor is level + 1. Nine entries allow levels 0 to 8, and a test counts on level 9
  // throwing std::out_of_range.
  v.IncomeMultiplierForPlayerLevel = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  v.passIncomeMultiplierForPlayerLevel = {1, 1, 1, 1, 1, 1, 1, 1};
  v.passTurnTimeForPlayerLevel = {0.2f, 0.2f, 0.2f, 0.2f, 0.2f, 0.2f, 0.2f, 0.2f};
  v.shootTurnTimeForPlayerLevel = v.passTurnTimeForPlayerLevel;
  v.passWaitTimeForLevel = {1.0f, 0.9f, 0.8f, 0.7f, 0.6f, 0.5f, 0.4f, 0.3f};
  v.failShootCountForPlayerLevel = {0, 0, 0, 0, 0, 0, 0, 0};
  v.areas = {Area::startArea, Area::area2, Area::area3, Area::area4, Area::area5, Area::area6};
  // Last, because it fills the per-area lookups from the fields set above. A percentage changed
  // afterwards shows up only after another OnStart.
  v.OnStart();
}

// Both curves run straight from level 0 to level 10: a track from 1 to 2 gains 0.1 per level, so
// it gives 1.1 at level 1, and the price rises by 10 per level from 10. The track comes back
// unbound; the caller binds it to a preference store.
inline std::unique_ptr<IncrementalData> makeTrack(const std::string& name, float firstValue,
                                                  float lastValue) {
  auto track = std::make_unique<IncrementalData>();
  track->setName(name);
  track->valueIncreaseCurve = engine::AnimationCurve::linear(0, firstValue, 10, lastValue);
  track->priceIncreaseCurve = engine::AnimationCurve::linear(0, 10, 10, 110);
  return track;
}

// Members are destroyed in reverse order of declaration, so the values, aura and tracks must also
// stay above the engine: its scene holds pointers to them.
struct CourtFixture : ::testing::Test {
  // The assets outlive the engine, as the app's database does.
  std::unique_ptr<engine::AssetDatabase> assets = loadGameAssets(COURTLINE_ASSETS_DIR);
  const TransitionTableSO* table = &assets->get<TransitionTableSO>("FigureTransitions");
  GameValuesSO values;
  PlayerAuraSO aura;
  std::unique_ptr<IncrementalData> income = makeTrack("IncomeInc", 1, 2);
  std::unique_ptr<IncrementalData> speed = makeTrack("SpeedInc", 1, 2);
  // Not bound in the constructor, unlike the other two; a test with a buy button binds it itself.
  std::unique_ptr<IncrementalData> buyTrack = makeTrack("PlayerInc", 1, 1);
  engine::Engine engine{engine::EngineOptions{}};
  // Set by load and owned by the scene; another load replaces all three pointers.
  GameControl* control = nullptr;
  Object* figures = nullptr;
  engine::Camera* camera = nullptr;

  CourtFixture() {
    fillValues(values);
    aura.availableColor = {0, 1, 0, 1};
    aura.mergeColor = {1, 1, 0, 1};
    income->bind(engine.prefs());
    speed->bind(engine.prefs());
  }

  // The figure template: root -> "Figure" (Basketballer, Conditions, StateMachine), with the link
  // finder as the root's second child.
  engine::Template figureTemplate(int level = 0) {
    // Plain copies for the lambda to capture by value. The controller keeps a template and
    // instantiates it long after this call has returned, when references to these locals would
    // dangle.
    const TransitionTableSO* t = table;
    GameValuesSO* v = &values;
    return {"Basketballer", [t, v, level](Object& root) {
              Scene& s = root.scene();
              Object& body = s.createObject("Figure", &root.transform());
              body.setLayer(engine::layers::Basketballer);
              body.addComponent<engine::Collider>(engine::ColliderDef{
                  .shape = engine::ColliderShape::Sphere, .radius = 0.4f});
              body.addComponent<engine::Collider>(engine::ColliderDef{
                  .shape = engine::ColliderShape::Sphere, .radius = 0.6f, .isTrigger = true});
              body.addComponent<Conditions>();
              auto& player = body.addComponent<Basketballer>();
              body.addComponent<StateMachine>(t);
              body.addComponent<engine::Animator>();
              player.level = level;
              player.GameValuesSO = v;
              // Makes a part root with two mesh children, such as Hair0 and Hair1, whose child
              // order the level looks below index.
              auto part = [&](const char* name) {
                Object& r = s.createObject(name, &body.transform());
                for (int i = 0; i < 2; ++i)
                  s.createObject(std::string(name) + std::to_string(i), &r.transform())
                      .addComponent<engine::MeshRenderer>(engine::MeshKind::Box,
                                                          engine::makeMaterial({1, 1, 1, 1}));
                return engine::Ref<Object>(r);
              };
              // Filled by position, and every entry has the same type, so swapped parts would
              // still compile.
              player.meshes = {part("Hair"), part("Hat"),      part("Head"),
                               part("Legs"), part("Mustache"), part("Torso")};
              // Level n wears the first or second mesh of every part, by n's parity; level 7
              // shows only its hat.
              Basketballer::LevelMeshes* looks[] = {
                  &player.level1Meshes, &player.level2Meshes, &player.level3Meshes,
                  &player.level4Meshes, &player.level5Meshes, &player.level6Meshes,
                  &player.level7Meshes, &player.level8Meshes};
              // n counts from 0 while the field names count from 1: n = 3 fills level4Meshes with
              // child 1 of all six parts, and n = 7 fills level8Meshes with Hat1 alone.
              for (int n = 0; n < 8; ++n)
                for (const auto* p : {&player.meshes.hair, &player.meshes.hat, &player.meshes.head,
                                      &player.meshes.legs, &player.meshes.mustache,
                                      &player.meshes.torso})
                  if (n < 7 || p == &player.meshes.hat)
                    looks[n]->meshes.emplace_back(&(*p)->transform().child(n % 2).object());
              Object& ring = s.createObject("Aura", &body.transform());
              ring.addComponent<engine::MeshRenderer>(engine::MeshKind::Torus,
                                                      engine::makeMaterial({1, 1, 1, 1}));
              // Starts hidden, so a test that finds it active knows the game code switched it on.
              ring.setActive(false);
              player.aura = ring;

              // The volume spans z 0.1 to 1.9. With figures 1.2 apart, the next body (0.8 to 1.6)
              // lies inside it and the one after (2.0 to 2.8) outside. Changing either radius or
              // the centre breaks the tests that line figures up.
              Object& finderObject = s.createObject("Finder", &root.transform());
              finderObject.setLayer(engine::layers::IgnoreRaycast);
              // Ahead of the figure, towards the far end: it finds the next figure, not the one
              // behind.
              finderObject.addComponent<engine::Collider>(
                  engine::ColliderDef{.shape = engine::ColliderShape::Sphere,
                                      .center = {0, 0, 1.0f},
                                      .radius = 0.9f,
                                      .isTrigger = true});
              auto& line = finderObject.addComponent<engine::LineRenderer>();
              auto& finder = finderObject.addComponent<ConnectionFinder>();
              finder.thisPlayer = player;
              finder.lineRenderer = line;
              player.connectFinder = finderObject;
            }};
  }

  // Builds the court: the controller first, then what `build` adds (slots, figures).
  void load(std::function<void(Scene&)> build = {}) {
    // build is captured by copy, so the scene's builder does not depend on the caller's argument.
    engine.scene().load([this, build](Scene& s) {
      Object& managers = s.createObject("Managers");
      control = &managers.addComponent<GameControl>();
      control->wiring.GameValues = &values;
      control->wiring.PlayerAuraSO = &aura;
      control->wiring.IncomeInc = income.get();
      control->wiring.SpeedInc = speed.get();
      // Level 0, so bought figures start at the lowest level.
      control->wiring.basketballerPrefab = figureTemplate();
      figures = &s.createObject("Basketballers");
      control->wiring.basketballersParent = *figures;
      Object& cam = s.createObject("Main Camera");
      cam.tag = "MainCamera";
      cam.transform().setPosition({0, 14, -8});
      cam.transform().lookAt({0, 0, 2});
      camera = &cam.addComponent<engine::Camera>();
      // Calling an empty std::function would throw, and load without an argument passes one.
      if (build) build(s);
    });
  }

  // Slots are 1.8 wide, so those placed closer together overlap, as in a line of figures 1.2
  // apart.
  static GridObject& slot(Scene& s, vec3 position, Area area, const std::string& name = "Slot") {
    Object& o = s.createObject(name);
    o.transform().setPosition(position);
    o.addComponent<engine::MeshRenderer>(engine::MeshKind::Box,
                                         engine::makeMaterial({0.5f, 0.5f, 0.5f, 1}));
    o.addComponent<engine::Collider>(
        engine::ColliderDef{.shape = engine::ColliderShape::Box, .size = {1.8f, 0.1f, 1.8f}});
    auto& grid = o.addComponent<GridObject>();
    // Must be set before place is called, which reads it to mark first figures.
    grid.areaType = area;
    return grid;
  }

  // A figure standing on `grid`, as the editor would place one.
  Basketballer& place(Scene& s, GridObject& grid, int level = 0) {
    Object& root = s.instantiate(figureTemplate(level), figures ? &figures->transform() : nullptr);
    auto* player = root.getComponentInChildren<Basketballer>(true);
    const vec3 at = grid.transform().position();
    // Only x and z come from the slot; the height is fixed whatever the slot's own y.
    root.transform().setPosition({at.x, 0.11f, at.z});
    // Figure and slot must point at each other. No purchase or drop happens here to link them, so
    // both sides are set by hand.
    player->confirmedGridObject = grid;
    player->isFirstPlayer = grid.areaType == Area::startArea;
    grid.currentBasketballer = *player;
    return *player;
  }

  void frame(int count = 1) {
    for (int i = 0; i < count; ++i) engine.runFrame(engine::kHeadlessFrame);
  }
  // Goes through the camera, so load must have run. The pointer stays down until release, and a
  // second tap needs a release and a frame in between.
  void press(vec3 world) {
    const vec3 p = camera->worldToScreenPoint(world);
    engine.input().injectPointer(true, {p.x, p.y});
  }
  // Lifts at the last position, so letting go does not also move the pointer.
  void release() { engine.input().injectPointer(false, engine.input().pointerPosition()); }

  std::vector<Basketballer*> players() { return engine.scene().findAll<Basketballer>(); }
  engine::PrefStore& prefs() { return engine.prefs(); }
};

// The state trails the input: after a press, one frame sets the touch flag and the next moves the
// machine to HoldByPlayer.
inline const std::string& stateOf(const Basketballer& player) {
  return player.getComponent<StateMachine>()->currentStateName();
}

}  // namespace game::test
