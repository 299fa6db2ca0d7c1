/*
 * Runs the court: it turns presses into held figures, places bought figures on free slots and
 * computes shot chances and income from the shared game values. A purchase flows from BuyPlayer
 * through FindAvailableGrid and IsFree to the OnPlayerBought event, by which time figure and slot
 * point at each other. The per-frame update refreshes the buy button, then handles press and
 * release, then the tap speed-up, which needs to know whether the press picked a figure. Figures
 * enter and leave the list used for animation speed and the dunk callbacks through registerPlayer
 * and unregisterPlayer.
 */
#include "game/court/GameControl.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/sdk/PublisherSdk.h"
#include "game/court/Basketballer.h"
#include "game/court/Conditions.h"
#include "game/court/GameValuesSO.h"
#include "game/court/GridObject.h"
#include "game/economy/DunkControl.h"
#include "game/economy/IncrementalButton.h"
#include "game/economy/IncrementalData.h"
#include "game/flow/TabPanelController.h"

namespace game {

namespace {

constexpr float kEmptyGridRadius = 2.0f;
constexpr float kAvailableGridRadius = 3.0f;
constexpr float kPickDistance = 1000.0f;
// One tap is used up after 0.4 s of delta time, as 0.2 / 0.5 = 0.4.
constexpr float kTapBoost = 0.2f;
constexpr float kTapDecayPerSecond = 0.5f;
constexpr float kMinTimeScale = 1.0f;
constexpr float kMaxTimeScale = 1.5f;
constexpr float kPhysicsStepPerScale = 0.02f;
constexpr float kDropHeight = 2.0f;

// Walks up the parents from the object itself, so the root counts as being under itself.
bool isUnder(const engine::Object& object, const engine::Object& root) {
  for (const engine::Transform* t = &object.transform(); t; t = t->parent())
    if (&t->object() == &root) return true;
  return false;
}

}  // namespace

const GameValuesSO& GameControl::values() const {
  if (!wiring.GameValues) throw engine::NullReference("GameControl has no GameValues");
  return *wiring.GameValues;
}

// Linear in the level: a base of 40 with 5 per level gives 40 at level 0 and 55 at level 3. The
// sum isn't clamped here.
float GameControl::Possibility(const GridObject& grid, int level) const {
  const GameValuesSO& v = values();
  const int index = v.areaIndexOf(grid.areaType);
  return v.shootPossibilityOf(grid.areaType) +
         v.shootPossibilitiesForPlayerLevel.at(size_t(index)) * float(level);
}

// A plain product, so a zero factor makes the income zero. Area 2, upgrade 1.5, slot 1, default 10
// and level factor 3 give 90. A level beyond the table throws through at().
float GameControl::Income(const GridObject& grid, int level) const {
  const GameValuesSO& v = values();
  if (!wiring.IncomeInc) throw engine::NullReference("GameControl has no IncomeInc");
  float income = v.shootIncomeMultiplyOf(grid.areaType);
  income *= wiring.IncomeInc->GetValueFromLevel(wiring.IncomeInc->CurrentLevel());
  income *= grid.incomeMultiplier;
  income *= v.defaultShootIncome;
  income *= v.IncomeMultiplierForPlayerLevel.at(size_t(level));
  return income;
}

// The recorded occupant is tested first, which spares the physics query. The sphere then finds
// figures that are near without being recorded on this slot; with no ignored object, a single
// collider found is enough to block it.
bool GameControl::IsFree(GridObject& grid, float radius, const engine::Object* ignored) {
  if (grid.currentBasketballer) return false;
  const auto found =
      engine().physics().overlapSphere(grid.transform().position(), radius,
                                       engine::layerBit(engine::layers::Basketballer), false);
  return std::none_of(found.begin(), found.end(), [&](engine::Collider* c) {
    return !ignored || !isUnder(c->object(), *ignored);
  });
}

bool GameControl::EmptyGrid() {
  for (size_t i = 0; i < startGrids.size(); ++i)
    if (GridObject* g = startGrids[i].get(); g && IsFree(*g, kEmptyGridRadius, nullptr))
      return true;
  for (size_t i = 0; i < grids.size(); ++i)
    if (GridObject* g = grids[i].get(); g && IsFree(*g, kEmptyGridRadius, nullptr)) return true;
  return false;
}

// Start slots are tried before the others, each list in its own order, so the first free slot wins
// rather than the nearest.
GridObject* GameControl::FindAvailableGrid(engine::Object& basketballer) {
  // The new figure's own colliders stand wherever the template put them; they take no slot.
  for (size_t i = 0; i < startGrids.size(); ++i)
    if (GridObject* g = startGrids[i].get(); g && IsFree(*g, kAvailableGridRadius, &basketballer))
      return g;
  for (size_t i = 0; i < grids.size(); ++i)
    if (GridObject* g = grids[i].get(); g && IsFree(*g, kAvailableGridRadius, &basketballer))
      return g;
  // On failure the new figure is destroyed here, so after a null result the caller must not touch
  // it again.
  scene().destroy(basketballer);
  return nullptr;
}

void GameControl::BuyPlayer() {
  if (!wiring.basketballerPrefab) return;
  engine::Object& clone = scene().instantiate(wiring.basketballerPrefab);
  Basketballer* player = clone.getComponentInChildren<Basketballer>(true);
  if (!player) {
    scene().destroy(clone);
    return;
  }
  if (player->aura) player->aura->setActive(true);
  GridObject* grid = FindAvailableGrid(clone);
  // The clone has already been destroyed in this case; nothing is left to undo.
  if (!grid) return;

  // Both links are set at once, so IsFree rejects the slot by its occupant even while the figure
  // is still dropping from above it.
  player->confirmedGridObject = grid;
  grid->currentBasketballer = player;
  clone.transform().setPosition(grid->transform().position() + engine::kUp * kDropHeight);
  if (grid->areaType == GridObject::Area::startArea) player->isFirstPlayer = true;
  if (engine::Object* parent = wiring.basketballersParent.get())
    clone.transform().setParent(&parent->transform(), true);

  // Raised last, so that listeners meet a figure that already has its slot, position, first-player
  // flag and parent.
  OnPlayerBought.raise(*player);
}

float GameControl::AnimationSpeed() const {
  return wiring.SpeedInc ? wiring.SpeedInc->CurrentValue() : 1.0f;
}

// Reaches only the figures registered at the time of the call; one registered later needs another
// call to get the speed from here.
void GameControl::SetAnimationSpeed() {
  const float speed = AnimationSpeed();
  for (auto& ref : players_)
    if (Basketballer* player = ref.get())
      if (auto* animator = player->getComponent<engine::Animator>()) animator->speed = speed;
}

// The callbacks hold a Ref instead of a raw pointer, so they do nothing when called after this
// control is gone.
DunkCourt GameControl::dunkCourt() {
  engine::Ref<GameControl> self(this);
  return DunkCourt{
      .hoop = wiring.hoop,
      .figuresParent = wiring.basketballersParent,
      .letGoOfHeldFigure =
          [self] {
            if (GameControl* control = self.get())
              if (Conditions* held = control->holdedPlayer.get()) held->isTouchingByPlayer = false;
          },
      .forEachFigureBody =
          [self](const std::function<void(engine::Rigidbody&)>& visit) {
            GameControl* control = self.get();
            if (!control) return;
            for (const engine::Ref<Basketballer>& ref : control->players())
              if (Basketballer* figure = ref.get())
                if (auto* body = figure->getComponent<engine::Rigidbody>()) visit(*body);
          },
  };
}

// Registering a figure twice leaves a single entry, so its body is visited once per pass.
void GameControl::registerPlayer(Basketballer& player) {
  for (auto& ref : players_)
    if (ref.get() == &player) return;
  players_.emplace_back(&player);
}

void GameControl::unregisterPlayer(Basketballer& player) {
  // The figure may already read as gone here; every entry that does goes with it.
  std::erase_if(players_, [&](const engine::Ref<Basketballer>& ref) {
    const Basketballer* p = ref.get();
    return !p || p == &player;
  });
}

void GameControl::awake() {
  auto* sdk = scene().findFirst<engine::PublisherSdk>();
  // Subscribes only while the SDK is still to be initialized; otherwise sdk_ stays empty and
  // onDisable has nothing to unsubscribe.
  if (!sdk || sdk->isInitialized()) return;
  sdk_ = sdk;
  engine::Ref<GameControl> self(this);
  sdkSubscription_ = sdk->onInitialized.subscribe([self] {
    if (GameControl* control = self.get()) control->OnInitialized();
  });
}

void GameControl::onDisable() {
  if (auto* sdk = dynamic_cast<engine::PublisherSdk*>(sdk_.get()))
    sdk->onInitialized.unsubscribe(sdkSubscription_);
  sdk_.reset();
  sdkSubscription_ = {};
}

void GameControl::start() {
  if (engine::Object* parent = wiring.basketballersParent.get())
    basketballersParentStartPos = parent->transform().position();
  if (auto* panel = scene().findFirst<TabPanelController>()) devPanel_ = *panel;
}

void GameControl::update() {
  // Asked anew every frame, because drags, merges and purchases change which slots are free.
  if (IncrementalButton* button = wiring.buyButton.get()) button->isActive = EmptyGrid();

  engine::Input& input = engine().input();
  // While a dunk show runs the figures are sunk and the camera is on the hoop: nothing to pick.
  const DunkControl* dunk = DunkControl::Instance(*this).get();
  // A press already claimed elsewhere, such as by a button, neither picks a figure nor counts as a
  // tap.
  const bool courtPress = input.pointerPressed() && !input.pointerClaimed();
  bool pickedUp = false;
  if (courtPress && !(dunk && dunk->showRunning()))
    if (engine::Camera* cam = engine::Camera::main(scene())) {
      const auto hit = engine().physics().raycast(cam->screenPointToRay(input.pointerPosition()),
                                                  kPickDistance, engine::kDefaultRaycastLayers);
      // Only the object that was hit is searched for Conditions, not its parents, so the collider
      // must sit on the figure's own object.
      if (hit && hit->object)
        if (auto* touched = hit->object->getComponent<Conditions>()) {
          holdedPlayer = touched;
          touched->isTouchingByPlayer = true;
          pickedUp = true;
        }
    }
  // Handled outside the press branch, so a drag also ends during a dunk show or over a button. The
  // reference stays; only the touch flag is cleared.
  if (input.pointerReleased())
    if (Conditions* held = holdedPlayer.get()) held->isTouchingByPlayer = false;

  // A tap on the court speeds play up; a press on a button or a figure is no tap. The developer
  // panel's game-speed slider owns the time scale while the panel is open.
  const TabPanelController* panel = devPanel_.get();
  if (tapBool && !(panel && panel->isOpen())) {
    engine::Time& time = engine().time();
    float scale = time.timeScale();
    // A tap replaces that frame's decay: 1.0 becomes 1.2, while 1.4 becomes 1.6 and is clamped to
    // 1.5. Without taps the scale sinks back to 1.
    scale += courtPress && !pickedUp ? kTapBoost : -kTapDecayPerSecond * time.deltaTime();
    scale = std::clamp(scale, kMinTimeScale, kMaxTimeScale);
    time.setTimeScale(scale);
    // The physics step grows with the time scale, 0.02 at 1 and 0.03 at 1.5, so faster play
    // doesn't demand more physics steps per real second.
    time.setFixedDeltaTime(scale * kPhysicsStepPerScale);
  }
}

}  // namespace game
