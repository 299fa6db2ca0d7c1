#pragma once
// Picking a figure up, dragging it over the court and dropping it. The held state's open action
// turns the figure into a rag doll that hangs over the pointer's spot on the floor, colours the
// nearest slot and the figure's aura by what a drop there would do, and shows a card with the
// shot possibility and income the figure would have there. Leaving the state decides the drop,
// once: back to its own slot, onto a free slot, merged into a figure of its level (which goes up
// one level), or swapped with a figure of another level.
//
// Slots count as crowded when two or more figure bodies (the dragged one's included) lie within
// kCrowdRadius of them. A press shorter than kMinHoldSeconds always puts the figure back.
#include "engine/core/Ref.h"
#include "engine/core/Color.h"
#include "game/statemachine/StateAction.h"
#include "game/statemachine/StateActionSO.h"

namespace engine {
class Animator;
class Scene;
class Camera;
class Object;
class Rigidbody;
}  // namespace engine

namespace game {

class Ball;
class Basketballer;
class Conditions;
class GridObject;
class GridSO;
class PlayerAuraSO;
class RagdollOpenActionSO;

class RagdollOpenAction : public StateAction {
 public:
  engine::Ref<engine::Object> player;
  engine::Ref<engine::Rigidbody> head;
  engine::Ref<engine::Camera> camera;
  engine::Ref<Basketballer> basketballer;
  engine::Ref<Conditions> conditions;
  engine::Ref<GridObject> currentGrid;  // the slot nearest to the dragged figure
  engine::Ref<GridObject> startGrid;    // the slot it was picked up from
  engine::Ref<engine::Animator> animator;
  const PlayerAuraSO* _playerAuraSO = nullptr;
  const GridSO* _gridSO = nullptr;
  bool mergeCard = false;  // the hovered slot holds a figure of the same level
  float time = 0.0f;       // seconds since the pick-up

  explicit RagdollOpenAction(const RagdollOpenActionSO& ragdollOpenActionSO);

  void Awake(StateMachine& stateMachine) override { Init(stateMachine); }
  void Init(StateMachine& stateMachine);
  void OnStateEnter() override;
  void OnUpdate() override;
  void OnStateExit() override;

  // Follows the pointer's spot on the "Ground" layer; without a hit nothing moves.
  void DragPlayer();
  // Recolours only when the nearest slot changes.
  void SetGridAndAura();
  // The slot under the figure nearest to its object (the earlier one on a tie), or null.
  GridObject* FindClosestGridObject() const;
  // The drop rules; the haptic pattern tells the player what happened.
  void SetPlayerNewGrid();
  // The dragged figure merges into `mergeBasketballer`, which goes up one level.
  void Merge(Basketballer& mergeBasketballer);
  // Starts the ball's free fall on the court controller.
  void SetBallFree(Ball& ball);

  static constexpr float kMinHoldSeconds = 0.35f;
  static constexpr float kCrowdRadius = 3.0f;
  static constexpr int kCrowded = 2;
  static constexpr int kMaxMergeLevel = 6;  // the highest level that still merges
  static constexpr float kHoldHeight = 3.5f;
  static constexpr float kForwardOffset = 3.0f;  // ahead of the pointer, so the finger hides nothing
  static constexpr float kHeadPull = 7.0f;
  static constexpr float kStandHeight = 0.11f;
  static constexpr float kFieldRaised = -0.17f;  // the slot field while a figure is held
  static constexpr float kFieldRest = -0.4f;
  static constexpr float kFieldSeconds = 0.4f;

 private:
  void PlaceOn(Basketballer& figure, GridObject& grid);
  void ReturnToStart();
  // A figure that loses its before-player mid-line: its ball is set free and its catch fails.
  void BreakPassTo(Basketballer& afterPlayer);
  int CountFigures(const GridObject& grid) const;
  void TweenField(engine::Scene& scene, float height);
};

class RagdollOpenActionSO : public StateActionSO {
 public:
  const PlayerAuraSO* playerAuraSO = nullptr;
  const GridSO* gridSO = nullptr;

  std::unique_ptr<StateAction> CreateAction() const override {
    return std::make_unique<RagdollOpenAction>(*this);
  }
};

// Leaving the held state switches the rag doll off.
class RagdollCloseAction : public StateAction {
 public:
  engine::Ref<engine::Object> player;

  void Awake(StateMachine& stateMachine) override;
  void OnUpdate() override {}
  void OnStateExit() override;
};

class RagdollCloseActionSO : public StateActionSOOf<RagdollCloseAction> {};

}  // namespace game
