#pragma once
// The first-run tutorial. Five steps teach the game's three moves: put the figure on a start slot
// (the ball starts flowing), buy a second figure and merge the two, buy a third and link it in
// front of the merged one. Each step is a flag; the steps move on with what the player does on the
// court, with the balance, and with the court controller's purchase and merge events. A hand slides
// over the screen from the figure to drag to where it should go; texts, arrows and slot highlights
// say what to do. Once the last step is reached "isTutorialPlayed" is stored as 1 and the tutorial
// never runs again; the step flags themselves are never stored, so quitting half-way starts over.
// Starting over gives back what the unfinished run spent: the figures it bought are not kept
// (until the tutorial is played the court is the editor's), so the balance and the upgrade
// levels go back to what they were when the tutorial first began (kept under kStartKeyPrefix).
//
// After that one reminder stays: whenever no figure stands on a start slot, the start slots are
// highlighted and a hint is shown, and both go away once one does. It acts only on a change.
//
//   step 1  start: text 1, the hand from the figure to the start row, the start slots raised and
//           lit, the buy buttons hidden; moves on once the figure stands on a start slot
//   step 2  the start highlight rests; once the balance is at least 10, the buy arrow and buttons
//   step 3  the first purchase: the new figure is the merge partner and cannot be picked up; the
//           hand from the figure onto it, text 2, both auras on
//   step 4  the merge: the partner can be picked up again, the hand hides; once the balance is
//           at least 15, the buy arrow and buttons
//   step 5  the second purchase: the slots in the merged figure's reach rise and light, text 3,
//           the hand from the new figure to the slot straight ahead of the merged one, which
//           cannot be picked up
//   end     the merged figure is linked into a line: everything rests, every text, hand and arrow
//           of the steps goes, the flag is stored, text 5 shows for 3 s
// Steps 4 and 5 run on the court controller, the other routines on this component.
//
// The steps complete in order only: a link before the second purchase does not end the tutorial,
// a purchase or merge counts only in its own step, and once played nothing of the steps runs
// again. A held figure hangs kPlaceHandBehind ahead of the finger, so every hand ends that far
// short of the slot its drop should reach: a player who follows the hand does what the step asks.
// Whether the buy buttons show is the dunk controller's to decide (a running show keeps them
// hidden); the tutorial only says what it wants.
//
// Create it after the court's slots: it reads the start slots when it starts.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/MathUtil.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "game/util/Singleton.h"

namespace game {

class Basketballer;
class GridObject;
class GridSO;

class TutorialControl : public Singleton<TutorialControl> {
 public:
  static constexpr const char* kPlayedKey = "isTutorialPlayed";
  static constexpr const char* kStartKeyPrefix = "tutorialStart.";  // + "Money" or a track's key
  static constexpr float kFirstBuyMoney = 10.0f;
  static constexpr float kSecondBuyMoney = 15.0f;
  static constexpr float kMoneyCheckSeconds = 0.1f;
  static constexpr float kHandSpeed = 600.0f;     // screen pixels per second
  static constexpr float kHandArrived = 0.1f;     // pixels
  static constexpr float kPlaceHandBehind = 3.0f;  // a held figure hangs this far ahead
  static constexpr float kLinkSlotsDelay = 0.3f;
  static constexpr float kLinkSlotRaise = 0.1f;
  static constexpr float kLinkSlotSeconds = 0.2f;
  static constexpr float kDoneTextSeconds = 3.0f;

  engine::Ref<Basketballer> tutorialBasketballer;   // the figure to drag
  engine::Ref<Basketballer> tutorialBasketballer2;  // the merge partner, the first one bought
  bool isTutorialPlayed = false;
  bool connectBool = false;  // the start-area reminder is showing
  engine::Ref<engine::Object> arrow;  // a 3D arrow, turned to arrowTarget while active
  engine::Ref<engine::Object> arrowTarget;
  engine::Ref<engine::Object> startGrid;  // the arrow's target in step 1
  engine::Ref<engine::Object> buyPlayerArrow;
  bool tutorial1 = false, tutorial2 = false, tutorial3 = false, tutorial4 = false,
       tutorial5 = false;
  engine::Ref<engine::Object> tutorialText1, tutorialText2, tutorialText3, tutorialText4,
      tutorialText5;
  engine::Ref<engine::Object> startGrids;  // the highlight over the start area
  int startPlayer = 0;  // start slots holding a figure, counted every frame
  engine::Ref<engine::Object> handImg;  // a UI element, placed in screen pixels
  const GridSO* gridSO = nullptr;
  // Where this court's slots lie in their field: raised (start slots while highlighted) and at
  // rest, with their scale at rest.
  float slotHighlightHeight = 0.4f;
  float slotRestHeight = -0.22f;
  engine::vec3 slotRestScale{1.0f};

  void SetTutorial();
  engine::Routine SetTutorial2();
  void SetTutorial3();
  engine::Routine SetTutorial4();
  engine::Routine SetTutorial5();
  engine::Routine FinishTutorial();
  // The hand between two objects, cycle after cycle until the step's flag is found set at the
  // start of a cycle (or the tutorial ends). Each ends where the finger holds the dragged figure
  // over its goal. 1: from target2 to short of target and back (step 1); 2: from target2 to
  // short of target, the merge partner (step 3); 3: from target to short of target2, the slot
  // that links it to the merged figure (step 5).
  engine::Routine SetHandImg1(engine::Ref<engine::Object> target,
                              engine::Ref<engine::Object> target2);
  engine::Routine SetHandImg2(engine::Ref<engine::Object> target,
                              engine::Ref<engine::Object> target2);
  engine::Routine SetHandImg3(engine::Ref<engine::Object> target,
                              engine::Ref<engine::Object> target2);

  // The court controller's events: a purchase (steps 3 and 5) and a merge (step 4).
  void PlayerBought(Basketballer& bought);
  void PlayersMerged(Basketballer& merged);

  // The hand's leg on screen (pixels) while the hand shows: where a finger that follows it
  // presses and where it lets go.
  struct HandLeg {
    engine::vec2 from, to;
  };
  std::optional<HandLeg> handLeg() const;
  // What of the tutorial shows now: "text1" to "text5", "hand", "arrow", "buyArrow", "startArea".
  std::vector<std::string> shownParts() const;

 protected:
  void start() override;
  void update() override;

 private:
  // A point of the court, `forward` units along the world's forward axis from an object.
  struct HandMark {
    engine::Ref<engine::Object> object;
    float forward = 0.0f;
  };
  engine::Routine MoveHand(bool TutorialControl::*stop, HandMark from, HandMark to, bool andBack);
  // The mark on screen: pixels and the depth in front of the camera; none once it is gone.
  bool ScreenPoint(const HandMark& mark, engine::vec3& out);
  void PlaceHand();

  void HighlightSlot(GridObject& slot, bool raise);
  void RestSlot(GridObject& slot);
  void HighlightStartSlots();
  void RestStartSlots();
  // Whether the balance is below `amount`; none counts as empty.
  bool MoneyBelow(float amount);
  void ShowBuying(bool shown);
  void SetPickable(Basketballer* figure, bool pickable);
  void SetAuraShown(Basketballer* figure, bool shown);
  void KeepFigure(Basketballer& bought);
  // At a tutorial's start: stores the balance and upgrade levels the first time, puts them back
  // every later time (or, once played, forgets them).
  void KeepOrRestoreStart(bool played);
  // The played flag, here and on the court's controller, whose figures read it there.
  void SetPlayed(bool played);

  // The free slot in the merged figure's reach that lies straight ahead of it, if any.
  GridObject* LinkSlot();

  engine::vec3 hand_{0.0f};  // the hand's screen position (pixels, depth)
  HandLeg leg_;              // the leg the hand travels now
};

}  // namespace game
