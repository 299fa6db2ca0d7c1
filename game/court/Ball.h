#pragma once
// One ball of a line. It joins the hoop net's spring chains so the net swings as it passes, plays
// its basket animation (whose event starts AfterBasket), pays a basket in flying money bills, and
// ends its life after a basket, a miss or a broken line.
//
// Life of a ball: created at a first figure, carried and passed (kinematic, parented to a hand),
// shot; then a basket (animation, AfterBasket, bills, destroyed 3.5 s after AfterBasket starts),
// a miss (BasketFailed, gone about 2.35 s after landing) or set free anywhere on the line (SetFree,
// gone about 2.35 s later). isBallDestroyed guards SetFree only.
//
// The routines run on hosts other than the ball (a figure, a manager); each checks that the ball
// still exists after its waits. A bill's payment does not depend on the ball: it arrives even if
// the ball was destroyed meanwhile.
#include "engine/animation/Animator.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace game {

class Basketballer;

class Ball : public engine::Component {
 public:
  engine::Ref<engine::Object> moneyParent;  // the bills of a basket; inactive until then
  engine::Ref<engine::Object> mesh;         // the visible ball
  engine::Ref<engine::Animator> animator;   // "Basket", "BasketRandom" (0..2)
  float earnAmount = 0.0f;
  engine::Ref<engine::Object> canvas;
  bool isBallDestroyed = false;
  engine::Ref<engine::Object> longTrail;  // kept for designers; no rule reads it
  engine::Ref<Basketballer> shootedBasketballer;  // whose shot went in; its area picks the effect

  // A scored shot has landed at the hoop.
  void BasketMoment(float _earnAmount);
  engine::Routine AfterBasket();
  engine::Routine BasketFailed();
  engine::Routine SetFree();
  // The first bill of a basket sounds its landing for all of them.
  engine::Routine SendMoney(engine::Ref<engine::Object> money, float moneyValue, bool first);

  static constexpr float kMeshShrinkSeconds = 0.2f;
  static constexpr float kBillGrowSeconds = 0.15f;
  static constexpr float kBillGrowth = 3.0f;
  static constexpr float kFadeSeconds = 0.35f;

 protected:
  void start() override;
  void onAnimationEvent(const std::string& event) override;

 private:
  // Hands the ball to physics with a random spin.
  void release();
  // Shrinks the ball away, then destroys its canvas and itself.
  void shrinkAway();

  engine::Ref<engine::Rigidbody> rigidbody;
  engine::Ref<engine::Collider> collider;
};

}  // namespace game
