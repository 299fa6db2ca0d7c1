/*
 * Carries a button click through to LevelManager, passing the typed level on only if
 * parseWholeNumber() gets a number from it.
 */
#include "game/flow/dev/SetLevelWithInput.h"

#include "game/flow/LevelManager.h"
#include "game/flow/dev/NumberText.h"

namespace game {

void SetLevelWithInput::awake() {
  _button = getComponent<engine::Button>();
  engine::Ref<SetLevelWithInput> self = *this;
  _button->onClick.subscribe([self] {
    if (self) self->SetLevel();
  });
}

void SetLevelWithInput::SetLevel() {
  const std::string& typed = text->text();
  if (typed.empty()) return;
  // Blanks are allowed, so " 12 " gives 12.
  const std::optional<int> level = parseWholeNumber(typed);
  if (!level) return;
  LevelManager::Instance(*this)->SetLevelWithInput(*level);
}

}  // namespace game
