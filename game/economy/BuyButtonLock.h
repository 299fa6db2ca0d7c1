#pragma once
// Keeps the buy button from taking a press while the court has no free slot: the controller
// clears the button's isActive then, and this makes its button non-interactable (greyed by the
// button's disabled look) and shows "Court full" in place of its level, with its price pill
// hidden, until a slot frees up.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace game {

class IncrementalButton;

class BuyButtonLock : public engine::Component {
 public:
  engine::Ref<IncrementalButton> upgrade;
  engine::Ref<engine::Text> levelText;
  engine::Ref<engine::Object> pricePill;  // hidden while locked
  std::string fullText = "Court full";

 protected:
  void lateUpdate() override;

 private:
  bool locked_ = false;
  bool pillWasShown_ = false;
  std::string levelBefore_;
};

}  // namespace game
