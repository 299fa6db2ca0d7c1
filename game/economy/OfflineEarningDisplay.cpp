/*
 * Runs the welcome-back panel from count to payout. awake and start both ask for the time away;
 * show() then waits, and starts the gauge and the money count as tweens. The end of the count
 * unlocks Claim, which pays value_ into the wallet and hands the balances before and after to
 * ClaimCoins. That component only animates: its coins and its balance label run on their own
 * tweens, timed so that the pill goes last.
 */
#include "game/economy/OfflineEarningDisplay.h"

#include "engine/core/Engine.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Ui.h"
#include "game/economy/Formatter.h"
#include "game/economy/MoneyControlManager.h"
#include "game/economy/OfflineEarningManager.h"
#include "game/flow/AudioManager.h"

namespace game {

void OfflineEarningDisplay::awake() {
  // PassedSecond measures on demand, so the answer holds even when this awake runs before the
  // manager's.
  if (OfflineEarningManager::PassedSecond(scene()) == 0) object().setActive(false);
}

void OfflineEarningDisplay::start() { startRoutine(show()); }

engine::Routine OfflineEarningDisplay::show() {
  const int passed = OfflineEarningManager::PassedSecond(scene());
  if (passed == 0) {
    object().setActive(false);
    co_return;
  }
  // The pill shows the balance before any payment; the later flight counts up from there.
  if (ClaimCoins* pill = claimCoins.get())
    if (auto wallet = MoneyControlManager::Instance(scene())) pill->Show(wallet->currentMoney);
  co_await engine::WaitSeconds{delay};
  AudioManager::Play(scene(), "CountUp");

  engine::Tweens& tweens = engine().tweens();
  if (engine::Image* gauge = fillAmountImage.get()) {
    auto manager = OfflineEarningManager::Instance(scene());
    const int cap = manager ? manager->maxSecond : 0;
    // 1800 seconds away under a cap of 7200 fill the gauge to 0.25. A cap of 0 gives a full gauge
    // instead of a division by zero.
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
  // The tween callbacks hold a Ref and test it on each call, because the component may be gone
  // before the tween ends.
  engine::Ref<OfflineEarningDisplay> self = *this;
  // At 0.5 a second, 1800 seconds away count up to 900. Claim pays value_ itself, not a separate
  // total, which is why claiming stays locked until this tween completes.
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
  if (engine::Text* text = valueText.get())
    text->text = "$" + Formatter::Format(engine(), value_, "");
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
  if (auto wallet = MoneyControlManager::Instance(scene())) {
    // Read before ChangeMoney, which updates currentMoney; the flight needs both ends of the
    // count.
    const float before = wallet->currentMoney;
    wallet->ChangeMoney(value_);
    if (ClaimCoins* pill = claimCoins.get()) pill->Fly(before, wallet->currentMoney);
  }
  object().setActive(false);
}

void ClaimCoins::Show(float balance) {
  object().setActive(true);
  if (engine::Text* text = amount.get()) text->text = Formatter::Format(engine(), balance, "");
  for (const auto& coin : coins)
    if (engine::Object* c = coin.get()) c->setActive(false);
}

void ClaimCoins::Fly(float before, float after) {
  object().setActive(true);
  startRoutine(fly(before, after));
}

engine::Routine ClaimCoins::fly(float before, float after) {
  engine::Engine& engine = this->engine();
  engine::Tweens& tweens = engine.tweens();
  // The pill's coin in canvas units from the centre, as laid out on this screen.
  engine::vec2 to{0.0f};
  const engine::Canvas* canvas = object().getComponentInParent<engine::Canvas>();
  // The target stays at the canvas centre when there is no coin, canvas or layout. Otherwise
  // screen pixels become canvas units: a coin centred at (900, 1800) on a 1080 x 1920 screen with
  // scale 2 gives (360, 840) / 2 = (180, 420).
  if (engine::Object* target = pillCoin.get(); target && canvas)
    if (auto layout = engine.ui().layoutOf(*target)) {
      const float scale = engine.ui().screenScale(*canvas);
      const engine::vec2 centre{engine.screen().width * 0.5f, engine.screen().height * 0.5f};
      if (scale > 0) to = (layout->rect.center() - centre) / scale;
    }
  const engine::vec2 start = from;
  for (size_t i = 0; i < coins.size(); ++i) {
    engine::Object* coin = coins[i].get();
    if (!coin) continue;
    auto* rect = coin->getComponent<engine::RectTransform>();
    if (!rect) continue;
    rect->anchoredPosition = start;
    // The coins all appear at the start together; the tween delays then send them off one by one.
    coin->setActive(true);
    engine::Ref<engine::RectTransform> ref = *rect;
    engine::Ref<engine::Object> coinRef = *coin;
    // An arc: out and up from the panel, then into the pill.
    const engine::vec2 bend = (start + to) * 0.5f + engine::vec2{(float(i % 3) - 1.0f) * 160.0f, 220.0f};
    // The tween runs the curve parameter t, not the position: at t = 0.5 a coin is at a quarter of
    // start, half of bend and a quarter of `to`. Coins 0, 1 and 2 bend 160 units to the left, not
    // at all and 160 to the right, then the pattern repeats.
    tweens
        .floatTo([] { return 0.0f; },
                 [ref, start, bend, to](float t) {
                   if (engine::RectTransform* r = ref.get())
                     r->anchoredPosition = (1 - t) * (1 - t) * start + 2 * (1 - t) * t * bend + t * t * to;
                 },
                 1.0f, flightSeconds)
        .setEase(engine::Ease::InQuad)
        .setDelay(stagger * float(i))
        .setTarget(*rect)
        .onComplete([coinRef] {
          if (engine::Object* c = coinRef.get()) c->setActive(false);
        });
  }
  // The balance counts up while they land.
  engine::Ref<engine::Text> label = amount;
  // With 8 coins and the default timings the count starts at 0.3 s and ends at 1.08 s, just after
  // the last coin lands at 1.02 s. The separator is looked up once, so the callback needs no
  // engine.
  tweens
      .floatTo([before] { return before; },
               [label, separator = Formatter::decimalSeparator(engine)](float v) {
                 if (engine::Text* text = label.get())
                   text->text = Formatter::Format(v, "", separator);
               },
               after, stagger * float(coins.size()) + flightSeconds * 0.5f)
      .setDelay(flightSeconds * 0.5f)
      .setTarget(object());
  // Must outlast both the last coin and the count: 0.6 + 0.48 + 0.6 = 1.68 s for 8 coins.
  co_await engine::WaitSeconds{flightSeconds + stagger * float(coins.size()) + 0.6f};
  object().setActive(false);
}

}  // namespace game
