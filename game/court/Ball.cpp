/*
 * Takes a ball from the moment its flight ends until it is destroyed. A scored shot enters through
 * BasketMoment, which only stores the amount and starts a clip; the clip's event then starts
 * AfterBasket, where the effects and the payout happen. A miss and a ball set free skip the clip:
 * both hand the ball to physics, wait, and shrink it away. Deferred callbacks hold refs and look
 * their objects up again, since these may be gone by then.
 */
#include "game/court/Ball.h"

#include "engine/core/Engine.h"
#include "engine/motion/SpringChain.h"
#include "engine/render/ParticleBurst.h"
#include "engine/tween/Tweens.h"
#include "game/court/Basketballer.h"
#include "game/court/GameControl.h"
#include "game/economy/DunkControl.h"
#include "game/economy/MoneyControlManager.h"
#include "game/economy/MoneyText.h"
#include "game/flow/AudioManager.h"
#include "game/flow/VibrationManager.h"

namespace game {

using engine::Object;
using engine::Ref;
using Area = GridObject::Area;

void Ball::start() {
  rigidbody = getComponent<engine::Rigidbody>();
  collider = getComponent<engine::Collider>();
  auto* spring = getComponent<engine::SpringCollider>();
  auto control = GameControl::Instance(scene());
  if (!spring || !control) return;
  for (auto& bones : control->wiring.hoopBones)
    if (auto* chain = bones.get()) chain->addCollider(*spring);
}

void Ball::onAnimationEvent(const std::string& event) {
  if (event == "AfterBasket") startRoutine(AfterBasket());
}

// Looks the components up again because a ball can be let go before start has run; the ball must
// carry both. Kinematic goes off first, as a kinematic body does not react to torque or force.
void Ball::release() {
  if (!rigidbody) rigidbody = getComponent<engine::Rigidbody>();
  if (!collider) collider = getComponent<engine::Collider>();
  engine::Random& random = engine().random();
  rigidbody->setKinematic(false);
  collider->setEnabled(true);
  const int x = random.range(-200, 200);
  const int z = random.range(-200, 200);
  rigidbody->addTorque({float(x), 0.0f, float(z)});
}

void Ball::shrinkAway() {
  Ref<Object> self = object();
  Ref<Object> label = canvas;
  engine().tweens().scale(transform(), 0.0f, kFadeSeconds).onComplete([self, label] {
    if (Object* c = label.get()) c->scene().destroy(*c);
    if (Object* o = self.get()) o->scene().destroy(*o);
  });
}

void Ball::BasketMoment(float _earnAmount) {
  // Passes leave the ball at a random rotation, so it is reset before the clip plays.
  transform().setLocalRotation(engine::quat{1, 0, 0, 0});
  animator->setEnabled(true);
  animator->setTrigger("Basket");
  animator->setInteger("BasketRandom", engine().random().range(0, 3));
  earnAmount = _earnAmount;
}

engine::Routine Ball::AfterBasket() {
  engine::Scene& scene = this->scene();
  auto control = GameControl::Instance(scene);
  animator->setEnabled(false);
  release();
  AudioManager::Play(scene, "Basket");
  VibrationManager::PlayVibration(engine(), HapticTypes::Success);
  DunkControl::Instance(scene)->IncreaseBar(earnAmount);
  MoneyText::Show(*control->wiring.hoopCanvas, control->wiring.earnTextForBasket, earnAmount);
  // The harder the spot, the bigger the effect: the far areas score "hard", the last one
  // "basic".
  if (Basketballer* shooter = shootedBasketballer.get()) {
    engine::Ref<engine::ParticleBurst> effect;
    switch (shooter->confirmedGridObject->areaType) {
      case Area::startArea:
      case Area::area2: effect = control->wiring.hardShootPart; break;
      case Area::area6: effect = control->wiring.basicShootPart; break;
      default: effect = control->wiring.midShootPart; break;
    }
    if (effect) effect->play();
  }
  control->OnBasket.raise(earnAmount);
  co_await engine::WaitSeconds{0.5};

  engine::Tweens& tweens = engine().tweens();
  if (Object* shown = mesh.get()) {
    Ref<Object> meshRef = *shown;
    tweens.scale(shown->transform(), 0.0f, kMeshShrinkSeconds).onComplete([meshRef] {
      if (Object* m = meshRef.get()) m->scene().destroy(*m);
    });
  }
  Object& bills = *moneyParent;
  bills.setActive(true);
  // The count is taken before the loop because unparenting each bill shortens the child list,
  // which is also why child 0 is always the next one. Each bill carries an equal share: 12 over 4
  // bills pays 3 each. With no bills nothing reaches the wallet.
  const int n = bills.transform().childCount();
  for (int i = 0; i < n && bills.transform().childCount() > 0; ++i) {
    Object& bill = bills.transform().child(0).object();
    bill.transform().setParent(nullptr, true);
    tweens.scale(bill.transform(), bill.transform().localScale() * kBillGrowth, kBillGrowSeconds);
    startRoutine(SendMoney(bill, earnAmount / float(n), i == 0));
  }
  // Outlasts the 2 s wait in SendMoney, which this ball started, by 1 s.
  co_await engine::WaitSeconds{3.0};
  scene.destroy(object());
}

engine::Routine Ball::SendMoney(Ref<Object> money, float moneyValue, bool first) {
  co_await engine::WaitSeconds{2.0};
  Object* bill = money.get();
  if (!bill) co_return;
  engine::Engine& engine = this->engine();
  auto control = GameControl::Instance(scene());
  engine.tweens().rotate(bill->transform(), engine.random().rotationUniform(), 1.5f);
  // A bill's flight of up to 1 s can end as the ball is destroyed, so the callback keeps the scene
  // and not the ball.
  engine::Scene* scene = &this->scene();
  engine.tweens()
      .move(bill->transform(), control->wiring.moneyPos->transform().position(),
            engine.random().range(0.5f, 1.0f))
      .setEase(engine::Ease::Linear)
      .onComplete([scene, money, moneyValue, first] {
        if (first) AudioManager::Play(*scene, "Bills");
        if (auto wallet = MoneyControlManager::Instance(*scene)) wallet->ChangeMoney(moneyValue);
        if (Object* b = money.get()) scene->destroy(*b);
      });
}

engine::Routine Ball::BasketFailed() {
  if (!alive()) co_return;
  release();
  engine::Random& random = engine().random();
  const int y = random.range(500, 800);
  const int z = random.range(100, 200);
  // An upward kick of 500 to 799 with a smaller push along +z.
  rigidbody->addForce({0.0f, float(y), float(z)});
  co_await engine::WaitSeconds{2.0};
  if (!alive()) co_return;
  shrinkAway();
}

engine::Routine Ball::SetFree() {
  if (isBallDestroyed || !alive()) co_return;
  // Set before the wait, so a second call returns at once and figures stop counting this ball as
  // in play.
  isBallDestroyed = true;
  release();
  transform().setParent(nullptr, true);
  // A pass or shot tween still running would keep moving the ball against physics. This has to
  // come before shrinkAway, whose own tween runs on the same transform.
  engine().tweens().kill(transform());
  co_await engine::WaitSeconds{2.0};
  if (!alive()) co_return;
  shrinkAway();
}

}  // namespace game
