/*
 * Drives a first-run lesson as a chain of flags. Start-up either marks the lesson as played or
 * saves or restores the balance and upgrade levels and opens step 1. From there the per-frame
 * check moves on when a figure stands on a start slot or the partner gets linked, while purchase
 * and merge events set the flags between. Routines wait for money or time, then test the flags
 * again, because play goes on during a wait. One shared routine moves the hand for three of the
 * steps. Once played, the per-frame check only runs the start-slot reminder.
 */
#include "game/tutorial/TutorialControl.h"

#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/persist/PrefStore.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/behaviours/RagdollActions.h"
#include "game/court/Basketballer.h"
#include "game/court/ConnectionFinder.h"
#include "game/court/GameControl.h"
#include "game/court/GridObject.h"
#include "game/court/GridSO.h"
#include "game/economy/DunkControl.h"
#include "game/economy/IncrementalButton.h"
#include "game/economy/IncrementalData.h"
#include "game/economy/MoneyControlManager.h"
#include "game/economy/StoredFloat.h"
#include "game/flow/AudioManager.h"
#include "game/tutorial/ScreenPlacement.h"

namespace game {

using engine::Object;
using engine::Ref;

// A mark set back by this distance cancels the hang of the held figure: for a goal at forward 10
// the hand stops at 7, and the figure held 3 ahead is over 10.
static_assert(TutorialControl::kPlaceHandBehind == RagdollOpenAction::kForwardOffset,
              "the hands end where the finger holds a dragged figure over its goal");

namespace {

// Asks for the state in the hierarchy, so a part that is switched on under a hidden parent counts
// as not shown.
bool shown(const Ref<Object>& o) { return o && o->activeInHierarchy(); }

// An empty reference is skipped, so a scene may leave out any text or arrow.
void show(const Ref<Object>& o, bool shown) {
  if (Object* object = o.get()) object->setActive(shown);
}

Object* objectOf(Basketballer* figure) { return figure ? &figure->object() : nullptr; }

// The slots in the reach of a figure's link finder, as they stand now: a copy, so a walk over
// them never holds on to the finder's own list.
std::vector<Ref<GridObject>> slotsInReach(Basketballer* figure) {
  // A missing figure, finder or link component each lead to an empty list, so callers can loop
  // without checks of their own.
  Object* finder = figure ? figure->connectFinder.get() : nullptr;
  auto* connection = finder ? finder->getComponent<ConnectionFinder>() : nullptr;
  return connection ? connection->touchingGrids : std::vector<Ref<GridObject>>{};
}

}  // namespace

// Start-up and the frame.

void TutorialControl::start() {
  // Subscribing comes before the played check, so the handlers are attached in both cases; they
  // return at once while isTutorialPlayed is set.
  if (auto control = GameControl::Instance(*this)) {
    control->OnPlayerBought.subscribe(Ref<TutorialControl>(this), &TutorialControl::PlayerBought);
    control->OnPlayersMerged.subscribe(Ref<TutorialControl>(this),
                                       &TutorialControl::PlayersMerged);
  }
  if (isTutorialPlayed || engine().prefs().getInt(kPlayedKey, 0) == 1) {
    SetPlayed(true);
    // Drops any starting values still stored, since a played tutorial has nothing to restore.
    KeepOrRestoreStart(true);
    return;
  }
  SetPlayed(false);
  KeepOrRestoreStart(false);
  SetTutorial();
}

void TutorialControl::SetPlayed(bool played) {
  isTutorialPlayed = played;
  if (auto control = GameControl::Instance(*this)) control->tutorialPlayed = played;
}

// The stored money key doubles as the mark that a run has begun. Starting with 20 stores 20; after
// spending 10 and quitting, the next start sets the balance back to 20. The key stays until the
// tutorial is played, so each further restart returns to the same 20.
void TutorialControl::KeepOrRestoreStart(bool played) {
  engine::PrefStore& prefs = engine().prefs();
  const std::string moneyKey = std::string(kStartKeyPrefix) + "Money";
  // Must be read before the branches below write or delete the key; otherwise the loop over the
  // buttons would take a first start for a later one and store no levels.
  const bool kept = prefs.hasKey(moneyKey);
  auto wallet = MoneyControlManager::Instance(*this);
  if (played) {
    prefs.deleteKey(moneyKey);
  } else if (kept && wallet) {
    wallet->currentMoney = storedFloat(prefs, moneyKey, wallet->currentMoney, 0.0f,
                                       std::numeric_limits<float>::max());
    wallet->SaveMoney();
    wallet->MoneyTextUpdate();
  } else if (wallet) {
    prefs.setFloat(moneyKey, wallet->currentMoney);
  }
  for (IncrementalButton* button : scene().findAll<IncrementalButton>(true)) {
    IncrementalData* track = button->incrementalData;
    if (!track) continue;
    const std::string key = kStartKeyPrefix + track->key();
    if (played)
      prefs.deleteKey(key);
    else if (!kept)
      prefs.setInt(key, track->CurrentLevel());
    else if (prefs.hasKey(key) && prefs.getInt(key, 0) != track->CurrentLevel())
      track->RestoreLevel(prefs.getInt(key, 0));
  }
  // Raised last, when both the balance and the levels are back, so listeners don't react to a
  // half-restored state.
  if (!played && kept && wallet) wallet->OnMoneyChange.raise();
}

void TutorialControl::update() {
  if (Object* a = arrow.get(); a && a->activeInHierarchy())
    if (Object* target = arrowTarget.get()) a->transform().lookAt(target->transform().position());

  Basketballer* figure = tutorialBasketballer.get();
  // The flag is set together with starting the routine, so the next frame doesn't start step 2
  // again. It also ends the first hand at its next cycle.
  if (figure && figure->isFirstPlayer && !tutorial1 && !isTutorialPlayed) {
    tutorial1 = true;
    startRoutine(SetTutorial2());
    show(tutorialText1, false);
  }

  // Only a link in step 5 ends it: a link made earlier (the dragged figure dropped in front of
  // its merge partner) is play, not the end.
  Basketballer* partner = tutorialBasketballer2.get();
  if (partner && (partner->beforePlayer || partner->afterPlayer) && tutorial4 && !tutorial5 &&
      !isTutorialPlayed) {
    tutorial5 = true;
    startRoutine(FinishTutorial());
  }

  auto control = GameControl::Instance(*this);
  // Counted from zero each frame; empty slots and figures that are no longer live don't count.
  startPlayer = 0;
  if (control)
    for (size_t i = 0; i < control->startGrids.size(); ++i)
      if (GridObject* slot = control->startGrids[i].get();
          slot && Basketballer::IsLive(slot->currentBasketballer.get()))
        ++startPlayer;

  if (!isTutorialPlayed) return;
  // connectBool remembers what is showing, so the slots change only on a transition: going from 1
  // figure to 0 highlights them once, staying at 0 does nothing, and returning to 1 rests them
  // once.
  if (startPlayer == 0 && !connectBool) {
    connectBool = true;
    show(startGrids, true);
    show(tutorialText4, true);
    HighlightStartSlots();
  } else if (startPlayer > 0 && connectBool) {
    connectBool = false;
    show(startGrids, false);
    show(tutorialText4, false);
    RestStartSlots();
  }
}

// The steps.

void TutorialControl::SetTutorial() {
  show(tutorialText1, true);
  startRoutine(SetHandImg1(startGrids, objectOf(tutorialBasketballer.get())));
  arrowTarget = startGrid;
  ShowBuying(false);
  show(startGrids, true);
  HighlightStartSlots();
}

engine::Routine TutorialControl::SetTutorial2() {
  AudioManager::Play(scene(), "Step");
  show(startGrids, false);
  show(arrow, false);
  RestStartSlots();
  while (MoneyBelow(kFirstBuyMoney)) co_await engine::WaitSeconds{kMoneyCheckSeconds};
  // A purchase during the wait has already opened step 3, which hides the buttons; going on would
  // bring them and the arrow back.
  if (tutorial2 || isTutorialPlayed) co_return;
  show(buyPlayerArrow, true);
  ShowBuying(true);
}

// Expects KeepFigure to have stored the new partner already, as PlayerBought does.
void TutorialControl::SetTutorial3() {
  AudioManager::Play(scene(), "Step");
  Basketballer* partner = tutorialBasketballer2.get();
  // With the partner off the pointer's ray, only the other figure can be dragged, which is the
  // direction the hand shows.
  SetPickable(partner, false);
  startRoutine(SetHandImg2(objectOf(partner), objectOf(tutorialBasketballer.get())));
  ShowBuying(false);
  show(tutorialText2, true);
  SetAuraShown(tutorialBasketballer.get(), true);
  SetAuraShown(partner, true);
}

engine::Routine TutorialControl::SetTutorial4() {
  AudioManager::Play(scene(), "Step");
  SetPickable(tutorialBasketballer2.get(), true);
  SetAuraShown(tutorialBasketballer.get(), false);
  SetAuraShown(tutorialBasketballer2.get(), false);
  show(handImg, false);
  // Stops the second hand from starting another cycle and lets PlayerBought accept the second
  // purchase.
  tutorial3 = true;
  show(arrow, false);
  show(tutorialText2, false);
  while (MoneyBelow(kSecondBuyMoney)) co_await engine::WaitSeconds{kMoneyCheckSeconds};
  // The second purchase may come during the wait; step 5 then owns the buttons and the arrow.
  if (tutorial4 || isTutorialPlayed) co_return;
  show(buyPlayerArrow, true);
  ShowBuying(true);
}

engine::Routine TutorialControl::SetTutorial5() {
  AudioManager::Play(scene(), "Step");
  ShowBuying(false);
  co_await engine::WaitSeconds{kLinkSlotsDelay};
  if (tutorial5 || isTutorialPlayed) co_return;  // the new figure landed linked already
  Basketballer* partner = tutorialBasketballer2.get();
  for (const Ref<GridObject>& ref : slotsInReach(partner))
    if (GridObject* slot = ref.get()) {
      // Passes false because the start-row height would be too much here. From a rest height of
      // -0.22 the tween below ends at -0.12, where a raised start slot sits at 0.4.
      HighlightSlot(*slot, false);
      // A small lift in the slot's own field: the tile rises, its collider lifts no figure.
      engine::Transform& t = slot->transform();
      engine().tweens().moveLocalY(t, t.localPosition().y + kLinkSlotRaise, kLinkSlotSeconds);
    }
  show(tutorialText3, true);
  SetPickable(partner, false);
  GridObject* goal = LinkSlot();
  // tutorialBasketballer is the newly bought figure by now. With no free slot in reach, the hand
  // points at the partner itself.
  startRoutine(SetHandImg3(objectOf(tutorialBasketballer.get()),
                           goal ? &goal->object() : objectOf(partner)));
}

// Compares only the sideways distance along x. With the partner at x 2 and free slots at 1, 2 and
// 3, the distances are 1, 0 and 1, so the middle one wins; on a tie the slot listed first stays.
GridObject* TutorialControl::LinkSlot() {
  Basketballer* partner = tutorialBasketballer2.get();
  if (!partner) return nullptr;
  const engine::vec3 at = partner->transform().position();
  GridObject* best = nullptr;
  float bestSide = 0.0f;
  for (const Ref<GridObject>& ref : slotsInReach(partner)) {
    GridObject* slot = ref.get();
    if (!slot || Basketballer::IsLive(slot->currentBasketballer.get())) continue;
    const float side = std::abs(slot->transform().position().x - at.x);
    if (!best || side < bestSide) {
      best = slot;
      bestSide = side;
    }
  }
  return best;
}

engine::Routine TutorialControl::FinishTutorial() {
  AudioManager::Play(scene(), "Step");
  Basketballer* partner = tutorialBasketballer2.get();
  for (const Ref<GridObject>& ref : slotsInReach(partner))
    if (GridObject* slot = ref.get()) RestSlot(*slot);
  // Either reference may be empty by now; both helpers accept a null figure.
  for (Basketballer* figure : {partner, tutorialBasketballer.get()}) {
    SetPickable(figure, true);
    SetAuraShown(figure, false);
  }
  ShowBuying(true);
  engine().prefs().setInt(kPlayedKey, 1);
  // The starting values are forgotten only here, at the end, so the player keeps what the finished
  // run earned and spent.
  KeepOrRestoreStart(true);
  SetPlayed(true);
  // Nothing of the steps stays: their texts, the hand (its routine ends with the flag), arrows.
  for (const Ref<Object>* part : {&tutorialText1, &tutorialText2, &tutorialText3, &handImg, &arrow,
                                  &buyPlayerArrow, &startGrids})
    show(*part, false);
  show(tutorialText5, true);
  co_await engine::WaitSeconds{kDoneTextSeconds};
  show(tutorialText5, false);
}

// The court controller's events.

void TutorialControl::PlayerBought(Basketballer& bought) {
  // One purchase serves at most one step: the first block leaves tutorial3 unset, and that flag
  // waits for the merge. A purchase between the two matches neither block and isn't kept.
  if (isTutorialPlayed) return;
  if (tutorial1 && !tutorial2) {
    tutorial2 = true;
    show(buyPlayerArrow, false);
    // Has to come before SetTutorial3, which reads the partner from the stored reference.
    KeepFigure(bought);
    SetTutorial3();
  }
  if (tutorial3 && !tutorial4) {
    tutorial4 = true;
    show(buyPlayerArrow, false);
    KeepFigure(bought);
    if (auto control = GameControl::Instance(*this)) control->startRoutine(SetTutorial5());
  }
}

void TutorialControl::PlayersMerged(Basketballer& merged) {
  // Only a merge reported with the partner itself counts, and only between the first purchase and
  // step 4.
  if (isTutorialPlayed || !tutorial2 || tutorial3 || &merged != tutorialBasketballer2.get()) return;
  if (auto control = GameControl::Instance(*this)) control->startRoutine(SetTutorial4());
}

// The first purchase fills the empty partner reference; a later one replaces the figure to drag,
// whose predecessor went into the merge.
void TutorialControl::KeepFigure(Basketballer& bought) {
  if (!tutorialBasketballer2) tutorialBasketballer2 = bought;
  else tutorialBasketballer = bought;
}

// The hand.

engine::Routine TutorialControl::SetHandImg1(Ref<Object> target, Ref<Object> target2) {
  // The figure arrives as target2 here and in SetHandImg2, but as target in SetHandImg3, so the
  // marks swap places there. Only this hand also travels back.
  return MoveHand(&TutorialControl::tutorial1, {target2, 0.0f}, {target, -kPlaceHandBehind},
                  true);
}

engine::Routine TutorialControl::SetHandImg2(Ref<Object> target, Ref<Object> target2) {
  return MoveHand(&TutorialControl::tutorial3, {target2, 0.0f}, {target, -kPlaceHandBehind},
                  false);
}

engine::Routine TutorialControl::SetHandImg3(Ref<Object> target, Ref<Object> target2) {
  return MoveHand(&TutorialControl::tutorial5, {target, 0.0f}, {target2, -kPlaceHandBehind},
                  false);
}

std::optional<TutorialControl::HandLeg> TutorialControl::handLeg() const {
  // leg_ keeps its last value after the hand hides, so visibility decides whether it is still
  // valid.
  if (!shown(handImg)) return std::nullopt;
  return leg_;
}

std::vector<std::string> TutorialControl::shownParts() const {
  std::vector<std::string> parts;
  const std::pair<const Ref<Object>*, const char*> named[] = {
      {&tutorialText1, "text1"}, {&tutorialText2, "text2"}, {&tutorialText3, "text3"},
      {&tutorialText4, "text4"}, {&tutorialText5, "text5"}, {&handImg, "hand"},
      {&arrow, "arrow"},         {&buyPlayerArrow, "buyArrow"}, {&startGrids, "startArea"}};
  for (const auto& [part, name] : named)
    if (shown(*part)) parts.emplace_back(name);
  return parts;
}

// Fails without an object or a main camera and then leaves `out` untouched.
bool TutorialControl::ScreenPoint(const HandMark& mark, engine::vec3& out) {
  Object* object = mark.object.get();
  engine::Camera* camera = engine::Camera::main(scene());
  if (!object || !camera) return false;
  const engine::vec3 at = object->transform().position() + engine::kForward * mark.forward;
  out = camera->worldToScreenPoint(at);
  return true;
}

void TutorialControl::PlaceHand() {
  if (Object* hand = handImg.get()) moveToScreen(*hand, {hand_.x, hand_.y});
}

// The figures and the camera may move while the hand travels, so both ends of a leg are taken
// anew every frame. A mark that is gone (its figure merged away) ends the routine.
engine::Routine TutorialControl::MoveHand(bool TutorialControl::*stop, HandMark from,
                                          HandMark to, bool andBack) {
  // The step's flag is read only between cycles, so a hand under way finishes its legs, while
  // isTutorialPlayed is tested every frame of the travel.
  while (!(this->*stop) && !isTutorialPlayed) {
    show(handImg, true);
    engine::vec3 a, b;
    if (!ScreenPoint(from, a) || !ScreenPoint(to, b)) break;
    leg_ = {{a.x, a.y}, {b.x, b.y}};
    // Puts the hand back on the figure; after a one-way cycle this is the jump from goal to start.
    hand_ = a;
    PlaceHand();
    for (int leg = 0; leg < (andBack ? 2 : 1); ++leg) {
      const bool outward = leg == 0;
      // The distance includes depth as well as pixels, so the hand has arrived only when both
      // match.
      while (glm::distance(hand_, outward ? b : a) > kHandArrived) {
        if (!ScreenPoint(from, a) || !ScreenPoint(to, b) || isTutorialPlayed) {
          show(handImg, false);
          co_return;
        }
        leg_ = {{a.x, a.y}, {b.x, b.y}};
        const engine::vec3 end = outward ? b : a;
        const engine::vec3 way = end - hand_;
        const float step = kHandSpeed * engine().time().deltaTime();
        const float length = glm::length(way);
        // At 60 frames per second a step is 600 / 60 = 10: with 40 left the hand moves a quarter
        // of the way, with 8 left it lands on the end. The landing case prevents overshooting and
        // also covers a length of 0, which would otherwise divide by zero.
        hand_ = length <= step ? end : hand_ + way * (step / length);
        PlaceHand();
        co_await engine::NextFrame{};
      }
    }
    // Needed when both ends meet on screen: the travel loop then doesn't run, and without this
    // wait the outer loop would spin within a single frame.
    co_await engine::NextFrame{};
  }
  show(handImg, false);
}

// Slots, buttons and figures.

void TutorialControl::HighlightSlot(GridObject& slot, bool raise) {
  if (auto* animator = slot.getComponent<engine::Animator>()) {
    // RestSlot switches the animator off, so it is enabled again before it gets its trigger.
    animator->setEnabled(true);
    animator->setTrigger("grid");
  }
  if (gridSO) slot.SetGridColor(gridSO->availableColor);
  if (raise) {
    engine::Transform& t = slot.transform();
    const engine::vec3 at = t.localPosition();
    t.setLocalPosition({at.x, slotHighlightHeight, at.z});
  }
}

void TutorialControl::RestSlot(GridObject& slot) {
  auto* animator = slot.getComponent<engine::Animator>();
  if (animator) animator->setTrigger("exit");
  engine::Transform& t = slot.transform();
  const engine::vec3 at = t.localPosition();
  // Only the height is reset; x and z hold the slot's place in the field. This undoes the
  // start-row raise and the step 5 lift alike.
  t.setLocalPosition({at.x, slotRestHeight, at.z});
  if (animator) animator->setEnabled(false);
  t.setLocalScale(slotRestScale);
  if (gridSO) slot.SetGridColor(gridSO->inactiveColor);
}

void TutorialControl::HighlightStartSlots() {
  auto control = GameControl::Instance(*this);
  if (!control) return;
  for (size_t i = 0; i < control->startGrids.size(); ++i)
    if (GridObject* slot = control->startGrids[i].get()) HighlightSlot(*slot, true);
}

void TutorialControl::RestStartSlots() {
  auto control = GameControl::Instance(*this);
  if (!control) return;
  for (size_t i = 0; i < control->startGrids.size(); ++i)
    if (GridObject* slot = control->startGrids[i].get()) RestSlot(*slot);
}

bool TutorialControl::MoneyBelow(float amount) {
  auto wallet = MoneyControlManager::Instance(*this);
  // The comparison is strict, so a balance of exactly 10 ends the wait for the first purchase.
  return (wallet ? wallet->currentMoney : 0.0f) < amount;
}

void TutorialControl::ShowBuying(bool shown) {
  if (auto dunk = DunkControl::Instance(*this)) dunk->SetBuyingShown(shown);
}

// A press picks up what the pointer's ray meets, so a figure off the ray's layers cannot be
// picked up. Its colliders stay on: a figure just bought is still dropping onto its slot.
void TutorialControl::SetPickable(Basketballer* figure, bool pickable) {
  if (figure)
    figure->object().setLayer(pickable ? engine::layers::Basketballer
                                       : engine::layers::IgnoreRaycast);
}

// Switches only the ring's renderer and leaves its object active; a missing figure, ring or
// renderer is skipped.
void TutorialControl::SetAuraShown(Basketballer* figure, bool shown) {
  Object* ring = figure ? figure->aura.get() : nullptr;
  if (auto* renderer = ring ? ring->getComponent<engine::MeshRenderer>() : nullptr)
    renderer->setEnabled(shown);
}

}  // namespace game
