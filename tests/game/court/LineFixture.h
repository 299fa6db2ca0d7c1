/*
 * Builds a small basketball court scene for a test and hands back raw pointers to its parts, so
 * the test can step frames and look inside. A test calls load with a list of slots, or loadLine
 * for a row that is already linked; either wires the managers first, then places slots and
 * figures, then runs one frame. From there the figures' state machines drive play, and the helpers
 * read the results: states, balls, sounds and balance changes. The grids and players lists share
 * one index, the slot's place in the list given to load.
 */
#pragma once
// A court made in code around the shipped data: the managers, a hoop, slots and figures that run
// the shipped transition table and clips, the ball generator with the shipped ball template.
// Figures are linked by hand (no link finders), so a test decides exactly who passes to whom.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/Animators.h"
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/persist/PrefStore.h"
#include "engine/render/ParticleBurst.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/assets/GameAssets.h"
#include "game/content/BallBuilder.h"
#include "game/court/Ball.h"
#include "game/court/BallGenerator.h"
#include "game/court/Basketballer.h"
#include "game/court/Conditions.h"
#include "game/court/GameControl.h"
#include "game/court/GameValuesSO.h"
#include "game/court/GridObject.h"
#include "game/economy/DunkControl.h"
#include "game/economy/DunkSO.h"
#include "game/economy/IncrementalData.h"
#include "game/economy/MoneyControlManager.h"
#include "game/flow/AudioManager.h"
#include "game/flow/GameManager.h"
#include "game/statemachine/StateMachine.h"
#include "game/statemachine/TransitionTableSO.h"
#include "game/util/SOProMono.h"
#include "support/Frames.h"

namespace game::test {

using Area = GridObject::Area;

struct LineScene : ::testing::Test, support::FrameSteps<LineScene> {
  // Declared before the engine and so destroyed after it: scene components keep raw pointers into
  // these assets, such as the transition table and the tuning values.
  std::unique_ptr<engine::AssetDatabase> assets = loadGameAssets(COURTLINE_ASSETS_DIR);
  engine::Engine engine{engine::EngineOptions{.dataDir = {}, .assetsDir = COURTLINE_ASSETS_DIR}};
  GameControl* control = nullptr;
  MoneyControlManager* wallet = nullptr;
  DunkControl* dunk = nullptr;
  BallGenerator* generator = nullptr;
  engine::ParticleBurst *basic = nullptr, *mid = nullptr, *hard = nullptr;
  std::vector<float> payments;  // each accepted change of the balance, in order
  // Read inside load, so a test clears it beforehand. Without a generator the pointer stays null
  // and looseBall cannot be used.
  bool withGenerator = true;

  struct Slot {
    Area area;
    int level;  // -1: no figure
    // The slot object takes the whole position; its figure takes only x and z.
    engine::vec3 at;
  };

  // Hands out the same object the scene is wired to, so a value changed here is the one the
  // figures and the court read.
  GameValuesSO& values() { return assets->get<GameValuesSO>("GameValues"); }
  IncrementalData& income() { return assets->get<IncrementalData>("IncomeInc"); }

  engine::Template figureTemplate() {
    auto clips = engine.animators().controller("figure");
    auto missClips = engine.animators().controller("miss");
    const TransitionTableSO* table = &assets->get<TransitionTableSO>("FigureTransitions");
    GameValuesSO* tuning = &values();
    // Captures copies of the pointers and controllers, not references to locals, because the
    // template is run after this function has returned.
    return {"Player", [=](engine::Object& root) {
              engine::Scene& s = root.scene();
              // The figure is a child of the template's root, which is why load searches the
              // children for its Basketballer.
              engine::Object& figure = s.createObject("Figure", &root.transform());
              figure.addComponent<Conditions>();
              auto& player = figure.addComponent<Basketballer>();
              player.GameValuesSO = tuning;
              figure.addComponent<engine::Animator>().setController(clips);
              engine::Object& hand = s.createObject("RightHand", &figure.transform());
              hand.transform().setLocalPosition({0.35f, 1.3f, 0.3f});
              player.rightHandTarget = hand;
              engine::Object& canvas = s.createObject("Canvas", &figure.transform());
              canvas.addComponent<engine::Canvas>().renderMode =
                  engine::Canvas::RenderMode::WorldSpace;
              player.canvas = canvas;
              engine::Object& miss = s.createObject("MissText", &figure.transform());
              miss.addComponent<engine::Animator>().setController(missClips);
              player.missText = miss;
              // Added last, when the conditions, animator, hand, canvas and miss text are already
              // in place.
              figure.addComponent<StateMachine>(table);
            }};
  }

  static engine::Template textTemplate() {
    return {"EarnText", [](engine::Object& root) { root.addComponent<engine::Text>(); }};
  }

  std::vector<GridObject*> grids;
  std::vector<Basketballer*> players;  // by slot; null where the slot is empty

  // The scene callback has run by the time scene().load returns: wallet is used straight after it.
  void load(std::vector<Slot> slots) {
    income().bind(engine.prefs());
    engine.scene().load([this, slots](engine::Scene& s) {
      engine::Object& managers = s.createObject("Managers");
      wallet = &managers.addComponent<MoneyControlManager>();
      managers.addComponent<SOProMono>().ScriptableObjectPros = {&values(), &income()};
      managers.addComponent<GameManager>();
      auto& audio = s.createObject("Audio", &managers.transform()).addComponent<AudioManager>();
      AudioManager::Sound basket;
      // basketSounds looks up the play count under this same name, not under the clip's.
      basket.name = "Basket";
      basket.clip = engine.audio().clip("swish");
      audio.sounds.push_back(basket);

      control = &managers.addComponent<GameControl>();
      control->wiring.GameValues = &values();
      control->wiring.IncomeInc = &income();
      engine::Object& hoop = s.createObject("Hoop");
      hoop.transform().setPosition({0, 3.05f, 12.5f});
      control->wiring.hoop = hoop;
      engine::Object& moneyPos = s.createObject("MoneyPos");
      moneyPos.transform().setPosition({5, 8, 0});
      control->wiring.moneyPos = moneyPos;
      control->wiring.earnTextPrefab = textTemplate();
      control->wiring.earnTextForBasket = textTemplate();
      control->wiring.hoopCanvas = s.createObject("HoopCanvas");
      control->wiring.basketballersParent = s.createObject("Players");
      basic = &s.createObject("Basic").addComponent<engine::ParticleBurst>();
      mid = &s.createObject("Mid").addComponent<engine::ParticleBurst>();
      hard = &s.createObject("Hard").addComponent<engine::ParticleBurst>();
      control->wiring.basicShootPart = *basic;
      control->wiring.midShootPart = *mid;
      control->wiring.hardShootPart = *hard;
      control->wiring.basketballerPrefab = figureTemplate();

      dunk = &managers.addComponent<DunkControl>();
      dunk->court = control->dunkCourt();
      const DunkSO& lists = assets->get<DunkSO>("Dunk");
      dunk->dunkNeededCash = {1e9f};  // no show in these tests unless one asks
      // One earning to go with the single threshold above, so the two lists stay the same length.
      dunk->dunkEarn = {lists.dunkEarn.front()};
      for (auto* rig : {&dunk->cm1, &dunk->cm2}) *rig = s.createObject("Rig");
      dunk->incButtons = s.createObject("Buttons");

      if (withGenerator) {
        generator = &s.createObject("BallGenerator").addComponent<BallGenerator>();
        generator->ballPrefab = ballTemplate(engine.animators().controller("ball"));
      }

      // Emptied on each load, so the indexes match the new slots and no pointer to an earlier
      // court is left in them.
      grids.clear();
      players.clear();
      for (const Slot& slot : slots) {
        engine::Object& o = s.createObject("Slot");
        o.transform().setPosition(slot.at);
        auto& grid = o.addComponent<GridObject>();
        grid.areaType = slot.area;
        grids.push_back(&grid);
        Basketballer* player = nullptr;
        if (slot.level >= 0) {
          engine::Object& root = s.instantiate(control->wiring.basketballerPrefab,
                                               &control->wiring.basketballersParent->transform());
          player = root.getComponentInChildren<Basketballer>(true);
          player->level = slot.level;
          // Slot and figure point at each other; this line and the currentBasketballer assignment
          // below must name the same pair.
          player->confirmedGridObject = grid;
          player->isFirstPlayer = slot.area == Area::startArea;
          // Moves the figure itself, not its root. A slot at (2, 0, 5) puts it at (2, 0.11, 5).
          player->transform().setPosition({slot.at.x, 0.11f, slot.at.z});
          grid.currentBasketballer = player;
        }
        // Runs for empty slots too, pushing null, so players[i] still belongs to grids[i].
        players.push_back(player);
      }
    });
    // Subscribed after the court is built but before its first frame, so a change in that frame is
    // recorded and one made while building is not.
    wallet->OnMoneyChange.subscribe([this] { payments.push_back(wallet->currentMoney); });
    frames(1);
  }

  // Links slot a's figure to slot b's, as the link finders would.
  void link(size_t a, size_t b) {
    // Both slots need a figure, since the pointers are used unchecked; an index past the slots
    // throws from at().
    players.at(a)->afterPlayer = players.at(b);
    players.at(b)->beforePlayer = players.at(a);
  }
  // A straight line of slots linked in order, the first on a start slot.
  void loadLine(std::vector<int> levels, std::vector<Area> areas = {}) {
    // Slot i stands at x = 2i - 2, z = 2.5i, so three levels give (-2, 0), (0, 2.5) and (2, 5).
    // Slots beyond the given areas get a default: the start area for slot 0, otherwise i modulo 6,
    // so slot 6 gets Area(0).
    std::vector<Slot> slots;
    for (size_t i = 0; i < levels.size(); ++i)
      slots.push_back({i < areas.size() ? areas[i] : (i == 0 ? Area::startArea : Area(i % 6)),
                       levels[i], {float(i) * 2.0f - 2.0f, 0, float(i) * 2.5f}});
    load(slots);
    // Links come after load's first frame, which the figures therefore spend unlinked. Each level
    // must be 0 or more when there are two or more slots, as link needs both figures. Comparing i
    // + 1 keeps an empty list from wrapping the unsigned size.
    for (size_t i = 0; i + 1 < levels.size(); ++i) link(i, i + 1);
  }

  float now() { return engine.time().time(); }

  std::string stateOf(size_t slot) {
    return players.at(slot)->getComponent<StateMachine>()->currentStateName();
  }
  // A ball of the generator's template that belongs to no figure.
  Ball& looseBall() {
    // Starts at the hoop's position, unturned. The frame run before returning moves the whole
    // court on as well, not just this ball.
    engine::Object& o = engine.scene().instantiate(generator->ballPrefab, {0, 3.05f, 12.5f},
                                                   engine::quat{1, 0, 0, 0});
    frames(1);
    return *o.getComponent<Ball>();
  }
  std::vector<Ball*> balls() { return engine.scene().findAll<Ball>(); }
  int basketSounds() {
    auto& counts = engine.audio().playCounts();
    auto it = counts.find("Basket");
    // A sound that has not been played may have no entry, which counts as zero.
    return it == counts.end() ? 0 : it->second;
  }
};

}  // namespace game::test
