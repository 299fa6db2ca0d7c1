/*
 * Carries one hold of a figure from pick-up to drop. Entering the state frees the figure from its
 * ball and its passes and remembers the slot it came from. Each update moves the rag doll after
 * the pointer, picks the nearest slot from the new position and then fills the card from that
 * slot. Leaving the state decides the drop from the last slot chosen and the time held, so
 * startGrid, currentGrid and time carry the result from one step to the next. mergeCard affects
 * only the numbers on the card; the drop tests the levels again.
 */
#include "game/behaviours/RagdollActions.h"

#include <cmath>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleBurst.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/behaviours/RunTimeRagdollCreator.h"
#include "game/court/Ball.h"
#include "game/court/Basketballer.h"
#include "game/court/Conditions.h"
#include "game/court/GameControl.h"
#include "game/court/GridObject.h"
#include "game/court/GridSO.h"
#include "game/court/GridSystem.h"
#include "game/court/PlayerAuraSO.h"
#include "game/flow/AudioManager.h"
#include "game/flow/VibrationManager.h"
#include "game/statemachine/StateMachine.h"

namespace game {

using engine::Object;
using engine::vec3;

namespace {

// The idle trigger of the figure's clips, spelled as the clips have it (a dotless i).
constexpr const char* kIdleTrigger = "\xC4\xB1" "dle";

// Switches only the renderer, so the ring's object stays active; a figure without a ring or
// renderer is passed over.
void setAuraShown(Basketballer& figure, bool shown) {
  if (Object* ring = figure.aura.get())
    if (auto* renderer = ring->getComponent<engine::MeshRenderer>()) renderer->setEnabled(shown);
}

// A figure stands kStandHeight above its slot, counted from where the figures' parent stands now:
// a drop while a dunk show sinks the figures lands with them and rises with them again.
float standY(const Basketballer& figure) {
  // Without a controller or a parent the shift is zero and the figure stands at 0.11. With the
  // parent 2 below its start, sunk is -2 and the result is -1.89.
  auto control = GameControl::Instance(figure.scene());
  const Object* parent = control ? control->wiring.basketballersParent.get() : nullptr;
  const float sunk =
      parent ? parent->transform().position().y - control->basketballersParentStartPos.y : 0.0f;
  return RagdollOpenAction::kStandHeight + sunk;
}

void setTrigger(Basketballer& figure, const char* trigger) {
  if (auto* animator = figure.getComponent<engine::Animator>()) animator->setTrigger(trigger);
}

}  // namespace

// The palettes are kept as plain pointers and not owned, so they must outlive the action. Either
// may be null, and every use checks for that.
RagdollOpenAction::RagdollOpenAction(const RagdollOpenActionSO& ragdollOpenActionSO)
    : _playerAuraSO(ragdollOpenActionSO.playerAuraSO), _gridSO(ragdollOpenActionSO.gridSO) {}

// The state machine's object must carry a Basketballer, which is used here unchecked; the head's
// body and the animator are optional.
void RagdollOpenAction::Init(StateMachine& stateMachine) {
  player = stateMachine.object();
  basketballer = stateMachine.GetComponent<Basketballer>();
  conditions = stateMachine.GetComponent<Conditions>();
  camera = engine::Camera::main(stateMachine.scene());
  if (Object* bone = basketballer->head.get()) head = bone->getComponent<engine::Rigidbody>();
  engine::Animator* clips = nullptr;
  if (stateMachine.TryGetComponent(clips)) animator = clips;
}

// Pick-up.

void RagdollOpenAction::OnStateEnter() {
  Basketballer& figure = *basketballer;
  figure.holdByPlayer = true;
  // Off its slot: a dynamic body again, whose triggers follow the drag in the physics world.
  figure.LetFall();
  engine::Engine& engine = figure.engine();
  auto control = GameControl::Instance(figure.scene());
  // Reset for each hold: with the old time left in place, a short second press could already pass
  // the minimum.
  time = 0.0f;
  mergeCard = false;
  if (Object* card = figure.playerCard.get()) card->setActive(true);

  RunTimeRagdollCreator::CreateRagdolll(*player);
  figure.haveRagdoll = true;
  setAuraShown(figure, true);

  conditions->isHolded = true;
  // Both begin at the confirmed slot, so SetGridAndAura sees no change and colours nothing until
  // another slot is nearer.
  startGrid = currentGrid = figure.confirmedGridObject;
  conditions->haveABall = false;

  TweenField(figure.scene(), kFieldRaised);
  if (control) {
    control->isSomePlayerHolded = true;
    control->holdedPlayerLevel = figure.level;
  }
  VibrationManager::PlayVibration(engine, HapticTypes::HeavyImpact);
  AudioManager::Play(figure.scene(), "PickUp");
  // A tween still running on the figure would go on moving it against the drag.
  engine.tweens().kill(figure.transform());

  if (Object* ball = figure.ownedBall.get())
    if (Ball* b = ball->getComponent<Ball>()) SetBallFree(*b);
  figure.ownedBall.reset();
  // The next figure in the line may be counting on a pass from this one, so its catch has to fail
  // too.
  if (Basketballer* after = figure.afterPlayer.get(); Basketballer::IsLive(after))
    BreakPassTo(*after);
  // Raised by hand for the first slot, because OnUpdate raises the event only when the slot
  // changes.
  if (control) control->OnHoldedGridChanged.raise(currentGrid.get());
}

// The flag is cleared and the failure routine started in either case; freeing the ball and going
// idle apply only if the figure owns a ball. Its conditions must exist.
void RagdollOpenAction::BreakPassTo(Basketballer& afterPlayer) {
  Conditions& flags = *afterPlayer.conditions;
  flags.haveABall = false;
  if (auto control = GameControl::Instance(afterPlayer.scene()))
    control->startRoutine(flags.PassFailed());
  if (Object* ball = afterPlayer.ownedBall.get()) {
    if (Ball* b = ball->getComponent<Ball>()) SetBallFree(*b);
    setTrigger(afterPlayer, kIdleTrigger);
  }
}

void RagdollOpenAction::SetBallFree(Ball& ball) {
  // The routine runs on the controller and so is not tied to this hold. Without a controller it is
  // not started.
  if (auto control = GameControl::Instance(ball.scene())) control->startRoutine(ball.SetFree());
}

// Drag.

void RagdollOpenAction::OnUpdate() {
  Basketballer& figure = *basketballer;
  time += figure.engine().time().deltaTime();
  // Kept for the comparison below, since SetGridAndAura replaces currentGrid; listeners then hear
  // of changes and not of every frame.
  const GridObject* hovered = currentGrid.get();
  // The move comes first because the nearest slot is measured from the position it sets; the other
  // way round the colours would trail by a frame.
  DragPlayer();
  SetGridAndAura();
  figure.currentGrid = currentGrid;
  if (currentGrid.get() != hovered)
    if (auto control = GameControl::Instance(figure.scene()))
      control->OnHoldedGridChanged.raise(currentGrid.get());

  Object* card = figure.playerCard.get();
  GridObject* grid = currentGrid.get();
  // Without a slot there is nothing to rate, so the card stays hidden until one is found again.
  if (!grid) {
    if (card) card->setActive(false);
    return;
  }
  if (card) card->setActive(true);
  auto control = GameControl::Instance(figure.scene());
  if (!control) return;
  // Over a merge the card rates the figure that would result: two figures of level 3 are shown
  // with the values of level 4.
  const int level = mergeCard ? figure.level + 1 : figure.level;
  const float possibility = control->Possibility(*grid, level);
  const float income = control->Income(*grid, level);
  // Both values are rounded to whole numbers: 62.4 reads "%62" and an income of 149.6 reads
  // "150$".
  if (engine::Text* text = figure.playerCardPossibility.get())
    text->text = "%" + std::to_string(std::lround(possibility));
  if (engine::Text* text = figure.playerCardIncome.get())
    text->text = std::to_string(std::lround(income)) + "$";
}

// One ground hit places both the armature and the object. A hit at (1, 0, 4) puts the armature at
// (1, 3.5, 7) and the object at (1, 0, 7), on the floor, where the distance to the slots is
// measured. The height of the hit is not used.
void RagdollOpenAction::DragPlayer() {
  Basketballer& figure = *basketballer;
  engine::Engine& engine = figure.engine();
  engine::Camera* view = engine::Camera::main(figure.scene());
  if (!view) return;
  const auto hit =
      engine.physics().raycast(view->screenPointToRay(engine.input().pointerPosition()),
                               engine::kUnlimited,
                               engine::layerBit(engine::layers::Ground));
  if (!hit) return;
  const vec3 p = hit->point;
  const vec3 target{p.x, kHoldHeight, p.z + kForwardOffset};
  if (Object* armature = figure.armature.get()) armature->transform().setPosition(target);
  // The head is pulled by velocity instead of being placed: half a unit from the target gives 3.5
  // units a second, and the pull weakens as it gets closer.
  if (engine::Rigidbody* body = head.get())
    body->setVelocity((target - body->transform().position()) * kHeadPull);
  player->transform().setPosition({p.x, 0.0f, p.z + kForwardOffset});
}

// Scans the figure's own slot list and skips entries that are gone. There is no distance limit, so
// a figure dragged far off the court still gets a slot; null means the list has no live one.
GridObject* RagdollOpenAction::FindClosestGridObject() const {
  const vec3 at = player->transform().position();
  GridObject* closest = nullptr;
  float best = 0.0f;
  for (const auto& ref : basketballer->gridObjects) {
    GridObject* grid = ref.get();
    if (!grid) continue;
    const float d = glm::distance(grid->transform().position(), at);
    if (!closest || d < best) {
      closest = grid;
      best = d;
    }
  }
  return closest;
}

// Asks the physics world and not the slot's occupant link, so a figure that merely stands close by
// counts as well.
int RagdollOpenAction::CountFigures(const GridObject& grid) const {
  return int(grid.engine()
                 .physics()
                 .overlapSphere(grid.transform().position(), kCrowdRadius,
                                engine::layerBit(engine::layers::Basketballer), false)
                 .size());
}

void RagdollOpenAction::SetGridAndAura() {
  GridObject* grid = FindClosestGridObject();
  if (grid == currentGrid.get()) return;
  // The old slot gets its resting colour before currentGrid is replaced, or it would stay lit.
  if (GridObject* previous = currentGrid.get(); previous && _gridSO)
    previous->SetGridColor(_gridSO->inactiveColor);
  currentGrid = grid;
  if (!grid) return;

  Basketballer& figure = *basketballer;
  const engine::Color white{1.0f};
  // Takes a colour from each palette by member pointer, so the aura and the slot are set together;
  // white stands in for a missing palette.
  auto colour = [&](engine::Color PlayerAuraSO::*aura, engine::Color GridSO::*slot) {
    figure.SetAura(_playerAuraSO ? _playerAuraSO->*aura : white);
    grid->SetGridColor(_gridSO ? _gridSO->*slot : white);
  };
  const int figures = CountFigures(*grid);
  Basketballer* other = grid->currentBasketballer.get();
  if (!Basketballer::IsLive(other)) other = nullptr;
  // Tested before the occupant, because the start slot can still name the dragged figure itself,
  // which would then pass for a merge partner of equal level.
  if (grid == startGrid.get()) {
    colour(&PlayerAuraSO::availableColor, &GridSO::availableColor);
    mergeCard = false;
  } else if (!other) {
    mergeCard = false;
    if (figures < kCrowded)
      colour(&PlayerAuraSO::availableColor, &GridSO::availableColor);
    else
      colour(&PlayerAuraSO::notAvailableColor, &GridSO::notAvailableColor);
  } else if (other->level == figure.level) {
    colour(&PlayerAuraSO::mergeColor, &GridSO::mergeColor);
    other->isPreMerge = true;
    mergeCard = true;  // also at the top level, where the drop refuses the merge
  } else {
    colour(&PlayerAuraSO::notAvailableColor, &GridSO::notAvailableColor);
    mergeCard = false;
  }
}

// Drop.

void RagdollOpenAction::OnStateExit() {
  // Fetched before the drop, since a merge there destroys the figure.
  engine::Scene& scene = player->scene();
  SetPlayerNewGrid();
  // A merge hands control to its listeners: whatever they did, only what is still there is reset.
  if (engine::Animator* clips = animator.get()) {
    // A shot or pass trigger set but not yet consumed would otherwise still fire after the idle
    // one.
    clips->resetTrigger("shoot");
    clips->resetTrigger("pass");
    clips->setTrigger(kIdleTrigger);
  }
  if (Conditions* flags = conditions.get()) {
    flags->isHolded = false;
    flags->defIdleWait = true;
  }
  if (Basketballer* figure = basketballer.get())
    if (Object* card = figure->playerCard.get()) card->setActive(false);
  TweenField(scene, kFieldRest);
  if (auto control = GameControl::Instance(scene)) {
    control->isSomePlayerHolded = false;
    control->OnHoldedGridChanged.raise(nullptr);
  }
  // Last: everything above still ran in the held state.
  if (Basketballer* figure = basketballer.get()) figure->holdByPlayer = false;
}

// Links figure and slot in both directions but does not clear the slot left behind; that is up to
// the caller.
void RagdollOpenAction::PlaceOn(Basketballer& figure, GridObject& grid) {
  // A swapped figure leaves the slot it stood on: it drops onto the new one.
  figure.LetFall();
  const vec3 at = grid.transform().position();
  figure.transform().setPosition({at.x, standY(figure), at.z});
  figure.confirmedGridObject = grid;
  grid.currentBasketballer = figure;
  figure.isFirstPlayer = grid.areaType == GridObject::Area::startArea;
}

// Leaves the slot's occupant link alone. Without a start slot the figure stays where it was
// released.
void RagdollOpenAction::ReturnToStart() {
  GridObject* origin = startGrid.get();
  if (!origin) return;
  const vec3 at = origin->transform().position();
  basketballer->transform().setPosition({at.x, standY(*basketballer), at.z});
  basketballer->confirmedGridObject = origin;
}

void RagdollOpenAction::SetPlayerNewGrid() {
  Basketballer& figure = *basketballer;
  engine::Engine& engine = figure.engine();
  // The rag doll ends before the figure is placed, so the bones are back in their pose when it
  // lands.
  RunTimeRagdollCreator::DestroyRagdoll(*player);

  GridObject* target = currentGrid.get();
  // A tap of 0.2 seconds ends here even over another slot, with no sound or haptics.
  if (!target || time < kMinHoldSeconds) {
    ReturnToStart();
    setAuraShown(figure, false);
    return;
  }

  const int figures = CountFigures(*target);
  GridObject* origin = startGrid.get();
  Basketballer* other = target->currentBasketballer.get();
  if (!Basketballer::IsLive(other)) other = nullptr;
  // A refusal is the default. A drop on the start slot and a swap change only the sound, while a
  // free slot and a merge also report success.
  HapticTypes pattern = HapticTypes::Warning;
  const char* sound = "Refused";
  if (target == origin) {
    origin->currentBasketballer.reset();
    PlaceOn(figure, *target);
    sound = "Drop";
  } else if (!other) {
    if (figures < kCrowded) {
      if (origin) origin->currentBasketballer.reset();
      PlaceOn(figure, *target);
      pattern = HapticTypes::Success;
      sound = "Drop";
    } else {
      ReturnToStart();
      // The occupant link is written again here, as ReturnToStart does not set it.
      if (origin) origin->currentBasketballer = figure;
    }
  } else if (other->level == figure.level) {
    // Level 6 is the last that merges, so the highest result is 7; two figures of level 7 end in
    // the return below.
    if (figure.level <= kMaxMergeLevel) {
      pattern = HapticTypes::Success;
      // This branch does its own ending and returns, because the shared one at the bottom still
      // uses the figure that the merge destroys.
      VibrationManager::PlayVibration(engine, pattern);
      if (_gridSO) target->SetGridColor(_gridSO->inactiveColor);
      setAuraShown(figure, false);
      if (origin) origin->currentBasketballer.reset();
      // Last: the merge destroys this figure and lets the tutorial react.
      Merge(*other);
      return;
    }
    ReturnToStart();
  } else {
    // Both occupant links are overwritten, the target's here and the start slot's on the next
    // line, so neither needs clearing first.
    PlaceOn(figure, *target);
    if (origin) PlaceOn(*other, *origin);
    sound = "Swap";
    setTrigger(figure, kIdleTrigger);
    setTrigger(*other, kIdleTrigger);
    // The displaced figure loses its ball and its pass, just as the dragged one did at pick-up.
    if (Object* ball = other->ownedBall.get()) {
      if (Ball* b = ball->getComponent<Ball>()) SetBallFree(*b);
      other->ownedBall.reset();
      other->conditions->haveABall = false;
    }
    if (Basketballer* after = other->afterPlayer.get(); Basketballer::IsLive(after))
      BreakPassTo(*after);
  }

  VibrationManager::PlayVibration(engine, pattern);
  AudioManager::Play(figure.scene(), sound);
  if (_gridSO) target->SetGridColor(_gridSO->inactiveColor);
  setAuraShown(figure, false);
}

void RagdollOpenAction::Merge(Basketballer& mergeBasketballer) {
  Basketballer& dragged = *basketballer;
  // The neighbours in the pass line point back at the dragged figure, so these links are cut
  // before it is destroyed.
  if (Basketballer* after = dragged.afterPlayer.get()) after->beforePlayer.reset();
  if (Basketballer* before = dragged.beforePlayer.get()) before->afterPlayer.reset();
  if (Basketballer* after = dragged.tempAfterPlayer.get()) after->tempBeforePlayer.reset();
  if (Basketballer* before = dragged.tempBeforePlayer.get()) before->tempAfterPlayer.reset();

  mergeBasketballer.level += 1;
  mergeBasketballer.SetLevel();
  if (engine::ParticleBurst* burst = mergeBasketballer.mergeParticle.get()) burst->play();

  // Held as a reference across the destruction, so listeners are told of the merged figure only if
  // it is still there.
  engine::Ref<Basketballer> merged = mergeBasketballer;
  dragged.DestroyPlayer();
  if (auto control = GameControl::Instance(dragged.scene()))
    if (Basketballer* into = merged.get()) control->OnPlayersMerged.raise(*into);
}

void RagdollOpenAction::TweenField(engine::Scene& scene, float height) {
  auto field = GridSystem::Instance(scene);
  if (!field) return;
  engine::Tweens& tweens = scene.engine().tweens();
  // A drop can come within the 0.4 seconds of the raise; the old tween is stopped so that two of
  // them don't pull the field to different heights.
  tweens.kill(field->transform());
  tweens.moveY(field->transform(), height, kFieldSeconds);
}

// Close.

void RagdollCloseAction::Awake(StateMachine& stateMachine) { player = stateMachine.object(); }

void RagdollCloseAction::OnStateExit() {
  Object* figure = player.get();
  // The figure may already be gone when a merge ended the hold.
  if (!figure) return;
  RunTimeRagdollCreator::DestroyRagdoll(*figure);
  if (auto* b = figure->getComponent<Basketballer>()) b->haveRagdoll = true;
}

}  // namespace game
