/*
 * Loads, raises and stores one upgrade level and tells listeners about it. OnAwake needs a bound
 * store. Later changes go through changeLevel, which updates the maximum flag and writes the store
 * before it raises OnLevelIncrease, so level listeners find both up to date.
 */
#include "game/economy/IncrementalData.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>

#include "engine/core/MathUtil.h"
#include "engine/persist/PrefStore.h"

namespace game {

namespace {
// The int range as floats; the top end rounds up to 2^31.
constexpr float kIntLowest = float(std::numeric_limits<int32_t>::min());
constexpr float kIntHighest = float(std::numeric_limits<int32_t>::max());
}  // namespace

engine::PrefStore& IncrementalData::prefs() const {
  if (!prefs_) throw std::logic_error("upgrade track \"" + name() + "\" has no store bound");
  return *prefs_;
}

float IncrementalData::CurrentPriceInt() const {
  const float price = std::floor(CurrentPrice());
  // std::clamp would let NaN through, since its comparisons with NaN are false. An ordinary price
  // of 12.9 gives 12.
  if (std::isnan(price)) return 0.0f;
  return std::clamp(price, kIntLowest, kIntHighest);
}

int IncrementalData::MaxLevelCount() const {
  if (priceIncreaseCurve.empty()) return 0;
  // Clamped first: a time outside the int range has no int to truncate to.
  const float time = std::trunc(priceIncreaseCurve.keys().back().time);
  // Equality counts too: 2^31 as a float is one past the largest int.
  if (time >= kIntHighest) return std::numeric_limits<int32_t>::max();
  return int(std::max(time, kIntLowest));
}

engine::Subscription IncrementalData::subscribeLevelMax(std::function<void()> handler) {
  if (IsInitilazed && _isMax) {
    handler();
    return {};
  }
  return onLevelMax_.subscribe(std::move(handler));
}

bool IncrementalData::CheckAndSetMax() {
  _isMax = engine::approximately(float(_currentLevel), float(MaxLevelCount()));
  if (_isMax) onLevelMax_.raise();
  return _isMax;
}

void IncrementalData::OnAwake() {
  _currentLevel = prefs().getInt(key(), 0);
  // The max event goes out while IsInitilazed is still false, so a handler subscribed during it is
  // kept, not called at once.
  CheckAndSetMax();
  IsInitilazed = true;
  OnInitilazed.raise();
}

void IncrementalData::changeLevel(int level) {
  _currentLevel = level;
  CheckAndSetMax();
  Save();
  OnLevelIncrease.raise();
}

bool IncrementalData::CanIncreaseLevel() const {
  return !_isMax && _currentLevel < std::numeric_limits<int>::max();
}

void IncrementalData::IncreaseLevel() {
  if (CanIncreaseLevel()) changeLevel(_currentLevel + 1);
}

// No guard here: at the maximum already, it still raises both events again.
void IncrementalData::SetMax() { changeLevel(MaxLevelCount()); }

void IncrementalData::Save() { prefs().setInt(key(), _currentLevel); }

}  // namespace game
