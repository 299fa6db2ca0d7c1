/*
 * Carries each flip of the buy button's isActive over to its button, price pill and level text.
 */
#include "game/economy/BuyButtonLock.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/economy/IncrementalButton.h"

namespace game {

void BuyButtonLock::lateUpdate() {
  IncrementalButton* buy = upgrade.get();
  // locked_ is the opposite of isActive, so differing values mean nothing has flipped.
  if (!buy || buy->isActive != locked_) return;
  locked_ = !buy->isActive;
  if (engine::Button* button = buy->_references.button.get()) button->interactable = !locked_;
  if (engine::Object* pill = pricePill.get()) {
    // Remembered so that unlocking does not reveal a pill that was already hidden.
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
