/*
 * Gathers the state of the running scene and its engine services into one plain GameReport. A
 * small view of the court controller is made first and passed to the helpers for slots, figures
 * and ball owners, so all three number the slots alike. The other parts are then read one by one
 * from their managers, the assets and the user interface. Screen positions are converted to a 1080
 * by 1920 portrait reference, which keeps reports from different screen sizes comparable.
 */
#include "game/report/GameReport.h"

#include <cmath>

#include "engine/assets/AssetDatabase.h"
#include "engine/audio/Audio.h"
#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/haptics/Haptics.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Ui.h"
#include "game/Game.h"
#include "game/court/AimLineManager.h"
#include "game/court/Ball.h"
#include "game/court/Basketballer.h"
#include "game/court/Conditions.h"
#include "game/court/GameControl.h"
#include "game/court/GridObject.h"
#include "game/economy/DunkControl.h"
#include "game/economy/IncrementalButton.h"
#include "game/economy/IncrementalData.h"
#include "game/economy/IngamePassManager.h"
#include "game/economy/MoneyControlManager.h"
#include "game/economy/MoneyHolder.h"
#include "game/economy/OfflineEarningDisplay.h"
#include "game/economy/OfflineEarningManager.h"
#include "game/flow/CanvasManager.h"
#include "game/flow/LevelManager.h"
#include "game/flow/SoundManager.h"
#include "game/flow/TabButton.h"
#include "game/flow/TabGroup.h"
#include "game/flow/TabPanelController.h"
#include "game/flow/VibrationManager.h"
#include "game/statemachine/StateMachine.h"
#include "game/tutorial/TutorialControl.h"

namespace game {

namespace {

// Rounds in double, so the result is the double nearest to the decimal tenth: 12.34 becomes 123.4,
// then 123, then 12.3. Halves round away from zero.
double tenth(float value) { return std::round(double(value) * 10.0) / 10.0; }

// The court controller's slots, where the report numbers them from.
class Court {
 public:
  // A scene may have no controller; the court then has size 0 and the loops over it do nothing.
  explicit Court(engine::Scene& scene) : control_(GameControl::Instance(scene)) {}

  bool exists() const { return bool(control_); }
  size_t size() const { return control_ ? control_->grids.size() : 0; }
  // Null both for an index past the end and for an entry whose object is gone, so callers check
  // the result before using it.
  const GridObject* slot(size_t i) const { return i < size() ? control_->grids[i].get() : nullptr; }

  std::optional<SlotIndex> indexOf(const GridObject* grid) const {
    // Without this check a null grid would match the first entry that has no object.
    if (grid)
      for (size_t i = 0; i < size(); ++i)
        if (slot(i) == grid) return i;
    return std::nullopt;
  }
  // The slot the figure stands on by the court's own bookkeeping: the first that holds it, or
  // with `last` the last one (a figure on two slots is what a soak looks for).
  std::optional<SlotIndex> standingOn(const Basketballer* player, bool last = false) const {
    std::optional<SlotIndex> found;
    // The test on the player matters: an empty slot holds a null figure too, and would otherwise
    // match a null player. For a figure held by slots 2 and 5 the loop gives 2, or 5 with `last`.
    for (size_t i = 0; player && i < size(); ++i)
      if (slot(i) && slot(i)->currentBasketballer.get() == player) {
        found = i;
        if (!last) break;
      }
    return found;
  }

 private:
  engine::Ref<GameControl> control_;
};

// Slots in the court controller's order: where each lies on the screen and what its figure is
// doing.
std::vector<SlotReport> slotsOf(engine::Engine& e, const Court& court) {
  std::vector<SlotReport> slots;
  engine::Camera* camera = engine::Camera::main(e.scene());
  const engine::Screen& screen = e.screen();
  for (size_t i = 0; i < court.size(); ++i) {
    const GridObject* grid = court.slot(i);
    // The entry is skipped but its number is not reused: with entry 1 gone, the report lists slots
    // 0 and 2.
    if (!grid) continue;
    SlotReport slot;
    slot.index = i;
    slot.key = grid->key();
    slot.area = int(grid->areaType);
    if (camera) {
      const engine::vec3 p = camera->worldToScreenPoint(grid->transform().position());
      // Each axis is scaled by itself: x = 360 on a screen 720 wide gives 540. Without a main
      // camera the position is left unset.
      slot.screen = ScreenPoint{tenth(p.x * 1080.0f / float(screen.width)),
                                tenth(p.y * 1920.0f / float(screen.height))};
    }
    const Basketballer* player = grid->currentBasketballer.get();
    const auto* machine = player ? player->getComponent<StateMachine>() : nullptr;
    const Conditions* flags = player ? player->conditions.get() : nullptr;
    if (player) {
      slot.level = player->level;
      // Looked up through the slots, not through the other figure's own record; it is empty when
      // there is no such figure or no slot holds it.
      slot.after = court.standingOn(player->afterPlayer.get());
    }
    slot.first = player && player->isFirstPlayer;
    slot.lineActive = player && player->isLineActive;
    // A machine that has not entered a state yet leaves the name and time at their defaults.
    if (machine && machine->currentState()) {
      slot.state = machine->currentStateName();
      slot.stateTime = tenth(machine->timeInState());
    }
    slot.haveABall = flags && flags->haveABall;
    slot.idleWait = flags && flags->defIdleWait;
    slots.push_back(std::move(slot));
  }
  return slots;
}

// Every live figure with the slot it takes itself to stand on, and every ball with the slot of
// the figure that owns it (none for a ball nobody owns: shot, missed or set free). What a soak
// checks the court's bookkeeping with.
std::vector<FigureReport> figuresOf(engine::Scene& scene, const Court& court) {
  std::vector<FigureReport> figures;
  if (!court.exists()) return figures;
  // This uses the figure's own record of its slot, while slotsOf uses the slot's record of its
  // figure, so a disagreement between the two shows up in the report. A live figure whose slot is
  // not in the court's list is still reported, without an index.
  for (Basketballer* player : scene.findAll<Basketballer>())
    if (Basketballer::IsLive(player))
      figures.push_back({court.indexOf(player->confirmedGridObject.get()), player->level});
  return figures;
}

std::vector<std::optional<SlotIndex>> ballOwnersOf(engine::Scene& scene, const Court& court) {
  std::vector<std::optional<SlotIndex>> owners;
  const auto players = scene.findAll<Basketballer>();
  for (Ball* ball : scene.findAll<Ball>()) {
    std::optional<SlotIndex> slot;
    // The search does not stop at the first owner: if several live figures claim the ball, the
    // last one that stands on a slot decides. An owner standing nowhere does not erase an earlier
    // find.
    for (Basketballer* player : players)
      if (Basketballer::IsLive(player) && player->ownedBall.get() == &ball->object())
        if (auto at = court.standingOn(player, true)) slot = at;
    // Pushed even when empty, so there is one entry for each ball found.
    owners.push_back(slot);
  }
  return owners;
}

TutorialReport tutorialOf(engine::Engine& e) {
  TutorialReport report;
  auto tutorial = TutorialControl::Instance(e.scene());
  if (!tutorial) return report;
  report.played = tutorial->isTutorialPlayed;
  report.steps = {tutorial->tutorial1, tutorial->tutorial2, tutorial->tutorial3,
                  tutorial->tutorial4, tutorial->tutorial5};
  // The hand's leg in whole pixels of the portrait reference: a scripted player can follow the
  // hand as a new player would.
  if (auto leg = tutorial->handLeg()) {
    // On a 540 by 960 screen both factors are 2, so a coordinate of 100.4 becomes 200.8 and is
    // reported as 201.
    const engine::vec2 toReference{1080.0f / float(e.screen().width),
                                   1920.0f / float(e.screen().height)};
    auto point = [&](engine::vec2 p) {
      return ScreenPoint{std::round(double(p.x * toReference.x)),
                         std::round(double(p.y * toReference.y))};
    };
    report.hand = HandReport{point(leg->from), point(leg->to)};
  }
  report.shown = tutorial->shownParts();
  return report;
}

}  // namespace

// Parts whose manager is absent from the scene keep the defaults of a fresh GameReport, so each
// lookup is tested before it is used.
GameReport readGameReport(engine::Engine& e, const engine::AssetDatabase& assets) {
  engine::Scene& scene = e.scene();
  const Court court(scene);
  GameReport r;
  r.time = engine::toSeconds(e.time().scaledTicks());
  r.realTime = engine::toSeconds(e.time().realTicks());
  r.frame = e.time().frameCount();
  r.timeScale = e.time().timeScale();
  r.physicsStep = e.time().fixedDeltaTime();

  if (auto wallet = MoneyControlManager::Instance(scene)) r.money = wallet->currentMoney;
  r.slots = slotsOf(e, court);
  r.balls = scene.findAll<Ball>().size();
  r.figures = figuresOf(scene, court);
  r.ballOwners = ballOwnersOf(scene, court);
  if (auto dunk = DunkControl::Instance(scene))
    r.dunk = {dunk->dunkCount, dunk->currentCash, dunk->isDunkActive};
  // The database holds assets of several types; the cast picks out the upgrade tracks, which are
  // reported in the database's order.
  for (auto& asset : assets.all())
    if (auto* track = dynamic_cast<IncrementalData*>(asset.get()))
      r.upgrades.push_back(
          {track->name(), track->CurrentLevel(), track->CurrentPriceInt(), track->IsMax()});
  // The button is found by its object's name, so renaming that object in the scene would make
  // buyActive read false.
  engine::Object* buy = scene.findObject("BuyButton", true);
  auto* buyButton = buy ? buy->getComponent<IncrementalButton>() : nullptr;
  r.buyActive = buyButton && buyButton->isActive;
  r.tutorial = tutorialOf(e);

  if (auto track = IngamePassManager::Instance(scene)) {
    r.rewardTrack.index = track->index;
    // The index is reported even when the track has no bar image; only the fill then stays at its
    // default.
    if (engine::Image* bar = track->fillableImage.get()) r.rewardTrack.fill = bar->fillAmount();
  }
  // The first panel found decides whether the offline earnings count as shown; the emptiness test
  // must come before front(). The passed seconds are read whether or not a panel exists.
  auto offlinePanels = scene.findAll<OfflineEarningDisplay>(true);
  r.offline = {OfflineEarningManager::PassedSecond(scene),
               !offlinePanels.empty() && offlinePanels.front()->object().activeInHierarchy()};
  // Adds up the children under every stack position of the first holder: positions with 4, 4 and 2
  // children give 10. Positions that are gone add nothing.
  if (auto* stack = scene.findFirst<MoneyHolder>())
    for (auto& position : stack->positionPosList)
      if (engine::Object* o = position.get()) r.moneyStack += int(o->transform().childCount());
  auto aim = AimLineManager::Instance(scene);
  if (engine::LineRenderer* line = aim ? aim->_lineRenderer.get() : nullptr)
    r.aimLine = line->positionCount();
  // The switches as the game reads them, and the listener they act on.
  r.sound = {SoundManager::IsSoundsEnabled(e) == 1, e.audio().paused(), e.audio().volume() == 0.0f};
  r.vibration = VibrationManager::IsVibrationEnabled(e) == 1;
  r.haptics = e.haptics().counts();
  r.sounds = e.audio().playCounts();

  auto screens = CanvasManager::Instance(scene);
  // A panel that is unassigned or destroyed reads as hidden.
  auto shown = [](const engine::Ref<engine::Object>& panel) {
    return panel && panel->activeInHierarchy();
  };
  if (screens)
    r.screens = {shown(screens->mainMenuRect), shown(screens->inGameRect),
                 shown(screens->finishRect)};
  if (auto levels = LevelManager::Instance(scene)) r.level.index = levels->level;
  // Copied from the text on screen, not worked out from the index, so a label that lags behind the
  // level can be noticed. Index 4 normally goes with "Level 5".
  if (screens && screens->levelText) r.level.label = screens->levelText->text;
  // The developer panel, with the name of its selected tab while it is open.
  if (auto* devPanel = scene.findFirst<TabPanelController>()) {
    r.devPanel.open = devPanel->isOpen();
    // The group keeps its selected tab until another is chosen, so the name is given only while
    // the panel is open.
    TabButton* tab = devPanel->tabGroup ? devPanel->tabGroup->selectedTab.get() : nullptr;
    if (r.devPanel.open && tab) r.devPanel.tab = tab->object().name();
  }
  r.buttons = e.ui().activeButtons();
  return r;
}

GameReport readGameReport(Game& game) { return readGameReport(game.engine(), game.assets()); }

}  // namespace game
