/*
 * Holds an upgrade track's level, loading it from the bound store and writing it back on each
 * change. Level changes go through changeLevel, which settles the maximum flag and saves before
 * listeners hear of the new level. Prices and the highest level come from the price curve, with
 * guards for values an int cannot hold.
 */
#include "game/economy/IncrementalData.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>

#include "engine/persist/PrefStore.h"

namespace game {

namespace {
// Single-precision "about equal": within 1e-6 of the larger magnitude, or 8 times the smallest
// positive (subnormal) float.
bool approximately(float a, float b) {
  // The small floor matters when both values are 0: the strict comparison below would fail against
  // a tolerance of 0.
  const float tolerance = std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)),
                                   std::numeric_limits<float>::denorm_min() * 8.0f);
  return std::fabs(b - a) < tolerance;
}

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
  // Clamping would let NaN through, so it becomes a price of 0 here. An ordinary 19.9 has been
  // floored to 19.
  if (std::isnan(price)) return 0.0f;
  return std::clamp(price, kIntLowest, kIntHighest);
}

int IncrementalData::MaxLevelCount() const {
  if (priceIncreaseCurve.empty()) return 0;
  // Clamped first: a time outside the int range has no int to truncate to.
  const float time = std::trunc(priceIncreaseCurve.keys().back().time);
  // The float limit is 2^31, one past the largest int, so reaching it must return before the cast.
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
  _isMax = approximately(float(_currentLevel), float(MaxLevelCount()));
  if (_isMax) onLevelMax_.raise();
  return _isMax;
}

void IncrementalData::OnAwake() {
  _currentLevel = prefs().getInt(key(), 0);
  // The flag is settled before OnInitilazed is raised, so its listeners already see whether the
  // loaded level is the maximum.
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

void IncrementalData::SetMax() { changeLevel(MaxLevelCount()); }

void IncrementalData::Save() { prefs().setInt(key(), _currentLevel); }

}  // namespace game
