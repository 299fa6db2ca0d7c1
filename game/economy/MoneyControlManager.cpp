/*
 * Keeps the balance and passes changes through ChangeMoney, which checks the sum, stores it,
 * redraws the labels and then raises OnMoneyChange, so listeners read the new balance. The start
 * routine draws the labels once a CanvasManager exists.
 */
#include "game/economy/MoneyControlManager.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/persist/PrefStore.h"
#include "engine/tween/Tweens.h"
#include "game/economy/Formatter.h"
#include "game/flow/CanvasManager.h"

namespace game {

void MoneyControlManager::awake() {
  // A hand-edited store must not start the wallet below 0, where small incomes would be refused,
  // and a stored value that is no amount at all ("NaN", "Infinity") is ignored.
  const float stored = engine().prefs().getFloat(MoneyKey, currentMoney);
  if (std::isfinite(stored)) currentMoney = stored > 0.0f ? stored : 0.0f;
}

void MoneyControlManager::start() { startRoutine(waitForCanvas()); }

engine::Routine MoneyControlManager::waitForCanvas() {
  while (!CanvasManager::Instance(scene())) co_await engine::NextFrame{};
  MoneyTextUpdate();
}

void MoneyControlManager::update() {
  if (engine().input().keyPressed(keyCode)) ChangeMoney(money);
}

bool MoneyControlManager::ChangeMoney(float amount) {
  const float sum = currentMoney + amount;
  // The negated comparison refuses NaN as well. From 50, a change of -50 is accepted and leaves 0,
  // while -60 is refused.
  if (!(sum >= 0.0f) || !std::isfinite(sum)) return false;
  currentMoney = sum;
  SaveMoney();
  MoneyTextUpdate();
  OnMoneyChange.raise();
  return true;
}

void MoneyControlManager::SaveMoney() { engine().prefs().setFloat(MoneyKey, currentMoney); }

void MoneyControlManager::MoneyTextUpdate() {
  engine::Tweens& tweens = engine().tweens();
  for (auto& label : coinTexts) {
    engine::Text* text = label.get();
    if (!text) continue;
    text->text = Formatter::Format(engine(), currentMoney, "");
    engine::Transform& t = text->transform();
    // A punch cut short leaves the label part-way scaled. Going back to 1 first keeps quick
    // changes from starting the next punch at that size.
    t.setLocalScale(engine::vec3{1.0f});
    tweens.kill(t);
    tweens.punchScale(t, engine::vec3{kPunch}, kPunchSeconds, 1, 0.1f)
        .setEase(engine::Ease::InOutBounce);
  }
}

}  // namespace game
