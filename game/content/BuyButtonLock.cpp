/*
 * Follows the upgrade's active flag and, only when it flips, switches the button, price pill and
 * level text together.
 */
#include "game/content/BuyButtonLock.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/economy/IncrementalButton.h"

namespace game {

// The pill that holds the price text.
engine::Object* BuyButtonLock::pricePill() const {
  const IncrementalButton* buy = upgrade.get();
  engine::Text* price = buy ? buy->_references.priceText.get() : nullptr;
  engine::Transform* pill = price ? price->transform().parent() : nullptr;
  return pill ? &pill->object() : nullptr;
}

void BuyButtonLock::lateUpdate() {
  IncrementalButton* buy = upgrade.get();
  // The flags are opposites at rest; equal values, such as active while still locked, mean a
  // change to apply.
  if (!buy || buy->isActive != locked_) return;
  locked_ = !buy->isActive;
  if (engine::Button* button = buy->_references.button.get()) button->interactable = !locked_;
  if (engine::Object* pill = pricePill()) {
    // Read before hiding, so a pill that was already hidden stays hidden after unlocking.
    if (locked_) pillWasShown_ = pill->activeSelf();
    pill->setActive(!locked_ && pillWasShown_);
  }
  engine::Text* text = levelText.get();
  if (!text) return;
  if (locked_) {
    levelBefore_ = text->text;
    text->text = fullText;
  } else {
    text->text = levelBefore_;
  }
}

}  // namespace game
