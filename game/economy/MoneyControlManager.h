#pragma once
// The wallet: one finite float balance that never goes negative, written to the store under
// "Money" on every change and restored from it at start (the scene's balance is the default for a
// first run). Every change refreshes the money labels with a short punch and then tells listeners.
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/util/Singleton.h"

namespace game {

class MoneyControlManager : public Singleton<MoneyControlManager> {
 public:
  static inline const std::string MoneyKey = "Money";

  engine::Event<> OnMoneyChange;  // after every accepted change
  std::vector<engine::Ref<engine::Text>> coinTexts;
  float currentMoney = 0.0f;  // the scene's starting balance until awake restores the stored one
  float money = 100.0f;       // one step of IncreaseMoney, DecreaseMoney and the money key
  std::string keyCode = "L";

  // False, with nothing written, shown or told, when the balance would go below 0 or stop being
  // a finite amount.
  bool ChangeMoney(float money);
  bool CheckCanBuy(float money) const { return currentMoney + money >= 0.0f; }
  void SaveMoney();
  void IncreaseMoney() { ChangeMoney(money); }
  void DecreaseMoney() { ChangeMoney(-money); }
  void MoneyTextUpdate();

  static constexpr float kPunch = 0.25f;
  static constexpr float kPunchSeconds = 0.25f;

 protected:
  void awake() override;
  void start() override;
  void update() override;
  void onDisable() override { SaveMoney(); }

 private:
  // The labels are shown once the screens exist.
  engine::Routine waitForCanvas();
};

}  // namespace game
