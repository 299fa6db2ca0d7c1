#pragma once
// The court controller: the tuning assets and the scene references that figures, balls and the
// dunk share, the court's slot lists, buying a figure onto a free slot, the shot possibility and
// basket income of a slot and level, the pointer (a press on a figure marks it as touched, which
// starts its drag) and the optional tap speed-up.
//
// Frame update, in order: the buy button's availability; the pick-up of the figure under a new
// press (a press the UI claimed picks nothing, and so does any press while a dunk show runs); the
// release; with tapBool (on from the start), the tap speed-up of the time scale: each tap on the
// court (a press that neither the UI claimed nor picked up a figure) adds 0.2, and it falls by
// 0.5 a second, clamped to [1, 1.5], with the physics step following it (time scale x 0.02 s).
// While the developer panel is open the speed-up leaves the time scale to the panel's slider.
//
// A slot is free when no figure stands on it and no collider on the "Basketballer" layer lies
// within a sphere around it: radius 2 for the buy button's test, 3 for placing a bought figure.
// Start slots are searched first, then all slots, each in registration order.
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "game/economy/DunkCourt.h"
#include "game/util/Singleton.h"

namespace engine {
class ParticleBurst;
class SpringChain;
}  // namespace engine

namespace game {

class Basketballer;
class Conditions;
class GameValuesSO;
class GridObject;
class IncrementalButton;
class IncrementalData;
class PlayerAuraSO;
class TabPanelController;

// What the court's builders hand the controller before the first frame: the tuning assets, the
// templates it and the figures clone, and the scene objects that figures, balls and the dunk
// reach through it. Nothing here changes in play.
struct CourtWiring {
  game::GameValuesSO* GameValues = nullptr;
  game::PlayerAuraSO* PlayerAuraSO = nullptr;
  IncrementalData* SpeedInc = nullptr;   // its value is the figures' animation speed
  IncrementalData* IncomeInc = nullptr;  // its value scales all income
  engine::Template basketballerPrefab;   // root -> figure object with the Basketballer
  engine::Template earnTextPrefab;
  engine::Template earnTextForBasket;
  engine::Ref<engine::Object> hoop;
  engine::Ref<engine::Object> hoopCanvas;
  std::vector<engine::Ref<engine::SpringChain>> hoopBones;
  engine::Ref<engine::Object> moneyPos;
  engine::Ref<engine::Object> basketballersParent;
  engine::Ref<engine::Object> ballsParent;
  engine::Ref<IncrementalButton> buyButton;
  engine::Ref<engine::ParticleBurst> basicShootPart, midShootPart, hardShootPart;
};

class GameControl : public Singleton<GameControl> {
 public:
  CourtWiring wiring;

  // The state of play the court shares.
  engine::Ref<Conditions> holdedPlayer;  // the figure last pressed; stays set after release
  std::vector<engine::Ref<GridObject>> startGrids;  // filled by the slots at start
  std::vector<engine::Ref<GridObject>> grids;       // every slot, start slots included
  engine::vec3 basketballersParentStartPos{0.0f};   // recorded before the first frame
  bool missBool = false;
  bool isSomePlayerHolded = false;
  int holdedPlayerLevel = 0;
  bool tapBool = true;
  // Set by the tutorial once it has been played (or was before): from then on a figure's aura
  // shows only while a figure is held.
  bool tutorialPlayed = false;

  // Raised by BuyPlayer once the bought figure is placed and parented: the tutorial's purchase
  // steps hook in here.
  engine::Event<Basketballer&> OnPlayerBought;
  // Raised once a dragged figure has merged into the figure passed, which has gone up a level:
  // the tutorial's merge step hooks in here.
  engine::Event<Basketballer&> OnPlayersMerged;
  // Raised when a basket's ball has gone through the net, with the basket's money: the money
  // stack and the reward track hook in here.
  engine::Event<float> OnBasket;
  // Raised with the slot a held figure hovers over: at the pick-up, whenever the nearest slot
  // changes (null over no slot) and with null at the drop. The aim line hooks in here.
  engine::Event<GridObject*> OnHoldedGridChanged;

  // Shot possibility in percent of a figure of `level` on `grid`.
  float Possibility(const GridObject& grid, int level) const;
  // The money of one basket of a figure of `level` on `grid`.
  float Income(const GridObject& grid, int level) const;
  // Places a new figure on the first free slot; bound to the buy button's bought event, which
  // fires after the price is paid. Without a free slot the new figure is destroyed again.
  void BuyPlayer();
  // Whether some slot is free for the buy button.
  bool EmptyGrid();
  // The first free slot for a new figure whose root is `basketballer`; none (and the root
  // destroyed) when every slot is taken.
  GridObject* FindAvailableGrid(engine::Object& basketballer);
  void SetTap() { tapBool = !tapBool; }
  // Every figure's animation speed becomes the speed track's current value; figures created
  // later take it when they start. Bound to the speed upgrade's bought event.
  void SetAnimationSpeed();
  // The speed track's current value, 1 without a track.
  float AnimationSpeed() const;
  // What the dunk show needs of this court: its hoop, the figures' parent, letting go of a held
  // figure and the figures' bodies.
  DunkCourt dunkCourt();
  // The publisher SDK's on-initialised handler.
  void OnInitialized() {}

  // The figures of the scene, kept by the figures themselves from creation to destruction.
  const std::vector<engine::Ref<Basketballer>>& players() const { return players_; }
  void registerPlayer(Basketballer& player);
  void unregisterPlayer(Basketballer& player);

 protected:
  void awake() override;
  void start() override;
  void update() override;
  void onDisable() override;

 private:
  const game::GameValuesSO& values() const;
  // No figure on the slot and no figure collider within `radius`, those under `ignored` aside.
  bool IsFree(GridObject& grid, float radius, const engine::Object* ignored);

  std::vector<engine::Ref<Basketballer>> players_;
  engine::Ref<TabPanelController> devPanel_;  // found at start; none in a court without one

  engine::Subscription sdkSubscription_;
  engine::Ref<engine::Component> sdk_;
};

}  // namespace game
