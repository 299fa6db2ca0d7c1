#include "game/economy/OfflineEarningDisplay.h"

#include "engine/core/Engine.h"
#include "engine/tween/Tweens.h"
#include "game/economy/Formatter.h"
#include "game/economy/MoneyControlManager.h"
#include "game/economy/OfflineEarningManager.h"
#include "game/flow/AudioManager.h"

namespace game {

void OfflineEarningDisplay::awake() {
  if (OfflineEarningManager::PassedSecond(scene()) == 0) object().setActive(false);
}

void OfflineEarningDisplay::start() { startRoutine(show()); }

engine::Routine OfflineEarningDisplay::show() {
  const int passed = OfflineEarningManager::PassedSecond(scene());
  if (passed == 0) {
    object().setActive(false);
    co_return;
  }
  co_await engine::WaitSeconds{delay};
  AudioManager::Play(scene(), "CountUp");

  engine::Tweens& tweens = engine().tweens();
  if (engine::Image* gauge = fillAmountImage.get()) {
    auto manager = OfflineEarningManager::Instance(scene());
    const int cap = manager ? manager->maxSecond : 0;
    fillAmountValue = cap > 0 ? float(passed) / float(cap) : 1.0f;
    engine::Ref<engine::Image> image = *gauge;
    tweens
        .floatTo([image] { return image ? image->fillAmount() : 0.0f; },
                 [image](float v) {
                   if (image) image->setFillAmount(v);
                 },
                 fillAmountValue, effectDuration)
        .setTarget(*gauge);
  }
  engine::Ref<OfflineEarningDisplay> self = *this;
  tweens
      .floatTo([self] { return self ? self->value_ : 0.0f; },
               [self](float v) {
                 if (self) self->value_ = v;
               },
               IncrementalData * float(passed), effectDuration)
      .setTarget(*this)
      .onUpdate([self] {
        if (self) self->showValue();
      })
      .onComplete([self] {
        if (self) self->OnEffectComplete();
      });
}

void OfflineEarningDisplay::showValue() {
  if (engine::Text* text = valueText.get()) text->text = "$" + Formatter::Format(value_, "");
}

void OfflineEarningDisplay::OnEffectComplete() {
  canCliam = true;
  CanClaim.raise();
}

void OfflineEarningDisplay::Claim() {
  if (!canCliam) return;
  // Paid once: the panel goes, and a second call finds nothing to claim.
  canCliam = false;
  AudioManager::Play(scene(), "Claim");
  if (auto wallet = MoneyControlManager::Instance(scene())) wallet->ChangeMoney(value_);
  object().setActive(false);
}

}  // namespace game
