/*
 * Keeps a buy button's texts and look in step with an upgrade track and the wallet. While enabled
 * it listens to the track's load and maximum events and to wallet changes, which lead to a refresh
 * or to the "Max" text. A purchase checks money and level first, then pays, raises the level and
 * refreshes.
 */
#include "game/economy/IncrementalButton.h"

#include <cstdio>
#include <stdexcept>

#include "game/economy/MoneyControlManager.h"
#include "game/flow/VibrationManager.h"

namespace game {

namespace {
std::string replaceAll(std::string text, const std::string& what, const std::string& with) {
  // The search resumes behind the inserted text, so a replacement that contains the searched text
  // cannot loop forever.
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
  return text;
}

// A whole-number price as plain digits: no thousands suffix on a buy button.
std::string wholeNumber(float value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.0f", double(value));
  return buffer;
}
}  // namespace

IncrementalData& IncrementalButton::track() const {
  if (!incrementalData) throw std::logic_error("upgrade button without a track");
  return *incrementalData;
}

void IncrementalButton::onEnable() {
  // Held weakly: the track (an asset) and the wallet outlive the button.
  const engine::Ref<IncrementalButton> self = this;
  wallet_ = MoneyControlManager::Instance(scene());
  track().OnInitilazed.subscribe(self, &IncrementalButton::UpdateValues);
  if (MoneyControlManager* wallet = wallet_.get())
    wallet->OnMoneyChange.subscribe(self, &IncrementalButton::UpdateValues);
  // On a loaded track already at its maximum this calls SetMaxTexts at once; the refresh below
  // then leaves "Max" in place, because SetTexts returns early there.
  track().subscribeLevelMax(self, &IncrementalButton::SetMaxTexts);
  UpdateValues();
}

void IncrementalButton::onDisable() {
  // Uses the wallet remembered in onEnable, so the unsubscribe reaches the same object that was
  // subscribed to.
  if (MoneyControlManager* wallet = wallet_.get())
    wallet->OnMoneyChange.unsubscribe(this, &IncrementalButton::UpdateValues);
  wallet_.reset();
  track().unsubscribeLevelMax(this, &IncrementalButton::SetMaxTexts);
  track().OnInitilazed.unsubscribe(this, &IncrementalButton::UpdateValues);
}

void IncrementalButton::Buy() {
  IncrementalData& track = this->track();
  MoneyControlManager& wallet = *MoneyControlManager::Instance(scene());
  // Read once before the level rises, because the track's price then moves on to the following
  // level.
  const float price = track.CurrentPriceInt();
  // Nothing is charged for a level that cannot come.
  if (!wallet.CheckCanBuy(-price) || !track.CanIncreaseLevel()) {
    VibrationManager::PlayVibration(engine(), HapticTypes::LightImpact);
    return;
  }
  wallet.ChangeMoney(-price);
  VibrationManager::PlayVibration(engine(), HapticTypes::Success);
  track.IncreaseLevel();
  ButtonEvents.OnBought.raise();
  UpdateValues();
}

void IncrementalButton::UpdateValues() {
  if (!isActive) return;
  SetTexts();
  const IncrementalData& track = this->track();
  if (MoneyControlManager::Instance(scene())->CheckCanBuy(-track.CurrentPriceInt())) {
    if (track.IsMax()) return;
    ButtonEvents.OnCanBuy.raise();
  } else {
    ButtonEvents.OnNotEnoughMoney.raise();
  }
}

void IncrementalButton::SetMaxTexts() {
  _references.levelText->text = "Max";
  ButtonEvents.OnMax.raise();
}

void IncrementalButton::SetTexts() {
  const IncrementalData& track = this->track();
  if (track.IsMax()) return;
  // Widened: the next level of a stored INT_MAX is one past the int range.
  const long long next = static_cast<long long>(track.CurrentLevel()) + 1;
  _references.levelText->text = replaceAll(_levelPrefix, "{value}", std::to_string(next));
  // With the default pattern "${value}" a price of 1500 becomes "$1500": only the braced part is
  // replaced.
  _references.priceText->text =
      replaceAll(_pricePrefix, "{value}", wholeNumber(track.CurrentPriceInt()));
}

}  // namespace game
