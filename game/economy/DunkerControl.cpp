/*
 * Turns the figure towards the hoop and tweens it to the dunk spot, then lets the animation drive
 * the rest. The run's completion fires the Dunk trigger, and the animation's events come back
 * through onAnimationEvent. The hoop, the spot and the light are read from the scene's
 * DunkControl.
 */
#include "game/economy/DunkerControl.h"

#include "engine/core/Engine.h"
#include "engine/tween/Tweens.h"
#include "game/economy/DunkControl.h"
#include "game/flow/AudioManager.h"

namespace game {

void DunkerControl::awake() { animator = getComponent<engine::Animator>(); }

void DunkerControl::start() {
  const engine::vec3 hoop = DunkControl::Instance(scene())->court.hoop->transform().position();
  const engine::vec3 at = transform().position();
  // The target takes the figure's own height, so it turns about the vertical only and does not
  // tilt up at the hoop.
  transform().lookAt({hoop.x, at.y, hoop.z});
  startRoutine(run());
}

engine::Routine DunkerControl::run() {
  co_await engine::WaitSeconds{1.0};
  animator->setTrigger("Run");
  // The tween's callback holds this Ref, not the component, so a figure destroyed in mid-run skips
  // the trigger.
  engine::Ref<engine::Animator> legs = animator;
  engine().tweens()
      .move(transform(), DunkControl::Instance(scene())->dunkPos->transform().position(), 1.0f)
      .setEase(engine::Ease::Linear)
      .onComplete([legs] {
        if (auto* a = legs.get()) a->setTrigger("Dunk");
      });
}

void DunkerControl::update() {
  auto dunk = DunkControl::Instance(scene());
  if (dunk && dunk->spotLight) dunk->spotLight->transform().lookAt(transform().position());
}

void DunkerControl::onAnimationEvent(const std::string& event) {
  if (event == "SetBallFree") SetBallFree();
  else if (event == "EndDunk") EndDunk();
}

void DunkerControl::SetBallFree() {
  auto dunk = DunkControl::Instance(scene());
  AudioManager::Play(scene(), "Dunk");
  // The show's routines run on the show, which outlives this figure.
  dunk->startRoutine(dunk->FractureHoop());
  scene().instantiate(dunk->freeBall, dunk->court.hoop->transform().position(),
                      engine::quat{1, 0, 0, 0});
  if (engine::Object* carried = ball.get()) scene().destroy(*carried);
}

void DunkerControl::EndDunk() {
  auto dunk = DunkControl::Instance(scene());
  // The restore starts together with the one-second sink; the figure is destroyed only when the
  // sink completes.
  dunk->startRoutine(dunk->EndDunk());
  engine::Ref<engine::Object> self = object();
  engine().tweens().moveY(transform(), kSinkY, 1.0f).onComplete([self] {
    if (engine::Object* o = self.get()) o->scene().destroy(*o);
  });
}

}  // namespace game
