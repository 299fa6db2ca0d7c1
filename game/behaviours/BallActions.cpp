/*
 * Takes a figure through resting, catching, holding, passing and shooting by combining short turn
 * tweens, animator triggers and the flags on its Conditions record. Awake has to run first,
 * because it fills the references that the enter, update and exit hooks follow. Entering a state
 * starts the timed work, and the tween callbacks finish it, so a catch or a pass is decided by the
 * links and flags as they stand when the motion ends. The ball changes hands through ownedBall:
 * the passer writes it on the receiver, and the receiver reads it on leaving its catch to decide
 * whether to pay.
 */
#include "game/behaviours/BallActions.h"

#include "engine/core/Engine.h"
#include "engine/tween/Tweens.h"
#include "game/court/Ball.h"
#include "game/court/Basketballer.h"
#include "game/court/Conditions.h"
#include "game/court/GameControl.h"
#include "game/court/GameValuesSO.h"
#include "game/economy/IncrementalData.h"
#include "game/economy/MoneyControlManager.h"
#include "game/economy/MoneyText.h"
#include "game/flow/AudioManager.h"
#include "game/flow/GameManager.h"
#include "game/statemachine/StateMachine.h"

namespace game {

using engine::Object;
using engine::Ref;

// The target is a copied point, so the turn does not follow something that moves after the call.
// For a figure at height 0 and a ball at (2, 3, 4), the tween looks at (2, 0, 4).
engine::Tween turnTo(Basketballer& figure, engine::vec3 target, float duration) {
  engine::Transform& t = figure.transform();
  return figure.engine().tweens().lookAt(t, {target.x, t.position().y, target.z}, duration);
}

namespace {

const GameValuesSO& valuesOf(const Basketballer& figure) {
  return *GameControl::Instance(figure.scene())->wiring.GameValues;
}

}  // namespace

// Rest.

void IdleAction::Awake(StateMachine& stateMachine) {
  conditions = stateMachine.GetComponent<Conditions>();
  basketballer = stateMachine.GetComponent<Basketballer>();
}

void IdleAction::OnStateEnter() {
  // Lowered before the new wait starts, so a flag still raised from earlier cannot end this rest
  // at once through DefaultIdleWaitCondition.
  conditions->defIdleWait = false;
  GameControl::Instance(conditions->scene())->startRoutine(conditions->SetDefIdleWait());
  // A ball left in the hand is hidden.
  if (Object* hand = basketballer->rightHandTarget.get())
    for (auto& child : hand->transform().children()) child->setActive(false);
}

void IdleAction::OnStateExit() { conditions->defIdleWait = false; }

// Hold.

void IdleWithBallAction::Awake(StateMachine& stateMachine) {
  conditions = stateMachine.GetComponent<Conditions>();
}

void IdleWithBallAction::OnStateEnter() {
  GameManager::Instance(conditions->scene())->startRoutine(conditions->WaitForPassOrShoot());
}

// Catch.

void GetPassAction::Awake(StateMachine& stateMachine) {
  basketballer = stateMachine.GetComponent<Basketballer>();
  animator = stateMachine.GetComponent<engine::Animator>();
  conditions = stateMachine.GetComponent<Conditions>();
}

void GetPassAction::OnStateEnter() {
  GameManager::Instance(basketballer->scene())->startRoutine(TurnToBall(basketballer));
}

// Payment depends on ownedBall alone, not on isPassTaken. A receiver that leaves before the ball
// reaches its hand is therefore still paid, while one whose ball was taken away is not.
void GetPassAction::OnStateExit() {
  if (basketballer->ownedBall) EarnMoneyForPass();
}

// Static and given its own reference, so nothing here reads the action object once the routine is
// under way.
engine::Routine GetPassAction::TurnToBall(Ref<Basketballer> basketballer) {
  Basketballer* figure = basketballer.get();
  if (!figure) co_return;
  engine::Engine& engine = figure->engine();
  const bool first = figure->isFirstPlayer;
  const engine::vec3 target = first ? figure->ownedBall->transform().position()
                                    : figure->beforePlayer->transform().position();
  Ref<engine::Animator> animator = figure->getComponent<engine::Animator>();
  turnTo(*figure, target, kTurnSeconds).onComplete([animator, &engine] {
    if (engine::Animator* a = animator.get()) {
      a->setTrigger("takePass");
      a->setInteger("takePassRandom", engine.random().range(0, 2));
    }
  });
  // A later figure's ball arrives by the before-player's pass, which also sets isPassTaken.
  if (!first) co_return;

  // The spin lasts as long as the rest of the catch: 0.3 s of waiting plus 0.2 s of flight make
  // the 0.5 s of kBallSpinSeconds, so the ball stops turning about when it arrives.
  engine.tweens().rotate(figure->ownedBall->transform(),
                         engine::toEuler(engine.random().rotationUniform()), kBallSpinSeconds);
  co_await engine::WaitSeconds{kCatchWait};

  // The ball may have been set free meanwhile, or the figure be gone.
  figure = basketballer.get();
  Object* ball = figure ? figure->ownedBall.get() : nullptr;
  if (!ball) co_return;
  engine::Transform& t = figure->transform();
  Ref<Object> ballRef = *ball;
  // The end point is fixed when the flight starts: chest height and a little in front. A figure at
  // the origin facing (0, 0, 1) gets the ball at (0, 1.5, 0.5).
  engine.tweens()
      .move(ball->transform(), t.position() + 1.5f * engine::kUp + 0.5f * t.forward(),
            kCatchSeconds)
      .onComplete([basketballer, ballRef] {
        Basketballer* catcher = basketballer.get();
        Object* caught = ballRef.get();
        // A ball set free on its way (the catcher was swapped or its line broken) is not caught.
        if (!catcher || !caught || catcher->ownedBall != ballRef || !catcher->BallInPlay()) return;
        // For a first figure the flag goes up only here, after the checks on arrival, so
        // IsPassTakenCondition stays false while the ball is still in the air.
        catcher->conditions->isPassTaken = true;
        AudioManager::Play(catcher->scene(), "Catch");
        Object& hand = *catcher->rightHandTarget;
        caught->transform().setParent(&hand.transform(), true);
        // The flight ended in front of the body, not at the hand, so the ball is placed on the
        // hand once it is parented there.
        caught->transform().setPosition(hand.transform().position());
      });
}

// One amount is both shown and added to the wallet, so the two cannot differ. With an income track
// value of 1.5, a default pass income of 10 and a level multiplier of 2, it is 30.
void GetPassAction::EarnMoneyForPass() {
  engine::Scene& scene = basketballer->scene();
  auto control = GameControl::Instance(scene);
  const GameValuesSO& values = *control->wiring.GameValues;
  const float amount = control->wiring.IncomeInc->CurrentValue() * values.defaultPassIncome *
                       values.passIncomeMultiplierForPlayerLevel.at(size_t(basketballer->level));
  MoneyText::Show(*basketballer->canvas, control->wiring.earnTextPrefab, amount);
  MoneyControlManager::Instance(scene)->ChangeMoney(amount);
}

// Pass.

void PassAction::Awake(StateMachine& stateMachine) {
  basketballer = stateMachine.GetComponent<Basketballer>();
  animator = stateMachine.GetComponent<engine::Animator>();
  conditions = stateMachine.GetComponent<Conditions>();
}

void PassAction::OnUpdate() {
  // Lowering the flag during the turn also settles how the turn ends: its callback then takes the
  // branch that frees the ball, even if a new after-player has linked up by that time, unless the
  // flag has been raised again.
  if (!Basketballer::IsLive(basketballer->afterPlayer.get())) conditions->haveABall = false;
}

// An after-player must be present on entry, since its position is read at once. The callback looks
// the link up again, so the ball goes to whoever is linked when the turn completes.
void PassAction::TurnToAfterPlayer() {
  Basketballer& figure = *basketballer;
  const float seconds = valuesOf(figure).passTurnTimeForPlayerLevel.at(size_t(figure.level));
  Ref<Basketballer> passer = basketballer;
  Ref<engine::Animator> legs = animator;
  turnTo(figure, figure.afterPlayer->transform().position(), seconds).onComplete([passer, legs] {
    Basketballer* p = passer.get();
    if (!p) return;
    // The ball was set free during the turn (a pick-up broke the line, or a swap took it):
    // nothing to hand on, and no pass clip to play.
    if (!p->BallInPlay()) return;
    // A figure that holds a ball of its own takes no second one: that would take its ball away
    // and leave both figures waiting for each other.
    if (Basketballer* after = p->afterPlayer.get(); p->conditions->haveABall &&
        Basketballer::IsLive(after) && !after->conditions->haveABall) {
      // Handed over before the ball flies: the receiver is paid even if it leaves its catch
      // early.
      after->ownedBall = p->ownedBall;
      if (engine::Animator* a = legs.get()) {
        a->setTrigger("pass");
        a->setInteger("passRandom", p->engine().random().range(0, 5));
      }
      // The passer keeps its own ownedBall and haveABall here; only the receiver's reference has
      // changed. Returning now skips the release below, which would set free the ball just handed
      // over.
      return;
    }
    p->conditions->haveABall = false;
    if (Object* ball = p->ownedBall.get())
      if (auto* free = ball->getComponent<Ball>())
        GameManager::Instance(p->scene())->startRoutine(free->SetFree());
    // Cleared last, because the ball to set free is found through this reference.
    p->ownedBall = nullptr;
  });
}

// Shoot.

void ShootAction::Awake(StateMachine& stateMachine) {
  basketballer = stateMachine.GetComponent<Basketballer>();
  animator = stateMachine.GetComponent<engine::Animator>();
  conditions = stateMachine.GetComponent<Conditions>();
}

void ShootAction::OnStateEnter() {
  GameManager::Instance(basketballer->scene())->startRoutine(TurnToHoop(basketballer));
}

// The turn and this routine run side by side, and the shot clip is triggered by the turn's end,
// not by the wait below. With a turn time of 0.5 s the routine is over after 0.3 s, and the
// trigger still comes at 0.5 s.
engine::Routine ShootAction::TurnToHoop(Ref<Basketballer> basketballer) {
  Basketballer* figure = basketballer.get();
  if (!figure) co_return;
  auto control = GameControl::Instance(figure->scene());
  const float seconds =
      control->wiring.GameValues->shootTurnTimeForPlayerLevel.at(size_t(figure->level));
  Ref<engine::Animator> animator = figure->getComponent<engine::Animator>();
  engine::Engine& engine = figure->engine();
  turnTo(*figure, control->wiring.hoop->transform().position(), seconds)
      .onComplete([animator, &engine] {
        if (engine::Animator* a = animator.get()) {
          a->setTrigger("shoot");
          a->setInteger("shootRandom", engine.random().range(0, 2));
        }
      });
  co_await engine::WaitSeconds{kAfterShotWait};
}

// Release.

void ReleaseAction::Awake(StateMachine& stateMachine) {
  basketballer = stateMachine.GetComponent<Basketballer>();
  conditions = stateMachine.GetComponent<Conditions>();
}

}  // namespace game
