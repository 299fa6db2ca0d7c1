#pragma once
// A buy button for an upgrade track: it shows the next level and its whole-number price, buys
// with wallet money, and raises bound events for its look (can buy, not enough money, maximum)
// and for the purchase itself. A purchase raises, in order: the wallet's change (a refresh with
// the old level), the track's max event when the maximum is reached, the track's level event,
// OnBought, then a closing refresh.
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/economy/IncrementalData.h"

namespace game {

class MoneyControlManager;

class IncrementalButton : public engine::Component {
 public:
  struct References {
    engine::Ref<engine::Button> button;  // its click is wired to Buy
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Text> priceText;
  };
  struct Events {
    engine::BoundEvent<> OnBought;
    engine::BoundEvent<> OnCanBuy;
    engine::BoundEvent<> OnNotEnoughMoney;
    engine::BoundEvent<> OnMax;
  };

  IncrementalData* incrementalData = nullptr;
  References _references;
  Events ButtonEvents;
  std::string _pricePrefix = "${value}";
  std::string _levelPrefix = "Level {value}";
  // While false, refreshing leaves the texts and the look as they are; buying still works.
  bool isActive = true;

  void Buy();

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  IncrementalData& track() const;
  void UpdateValues();
  void SetMaxTexts();
  void SetTexts();

  engine::Ref<MoneyControlManager> wallet_;  // the one subscribed to while enabled
};

}  // namespace game
