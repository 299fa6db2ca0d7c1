#pragma once
// An upgrade track: one purchasable level kept in the preference store, with the value each
// level gives and the price of buying the next one, both read off designer-made curves at
// time = level. The price curve's last key also sets the highest level.
//
// The stored key is "[" + name + "]" + the asset's identifier, which comes from its name, so a
// level stored by one build is found again by the next.
//
// Assets belong to no scene: the scene that hosts the track binds the preference store it reads
// and writes (bind), before the host's OnAwake loads the level.
#include <functional>
#include <string>
#include <utility>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/util/ScriptableObjectPRO.h"

namespace engine {
class PrefStore;
}

namespace game {

class IncrementalData : public ScriptableObjectPRO {
 public:
  bool IsInitilazed = false;
  engine::AnimationCurve valueIncreaseCurve;
  engine::AnimationCurve priceIncreaseCurve;
  engine::Event<> OnLevelIncrease;  // after every level change by a purchase or SetMax
  engine::Event<> OnInitilazed;     // after the level has been loaded

  void bind(engine::PrefStore& prefs) { prefs_ = &prefs; }

  int CurrentLevel() const { return _currentLevel; }
  bool IsMax() const { return _isMax; }
  float GetValueFromLevel(int level) const { return valueIncreaseCurve.evaluate(float(level)); }
  float GetPriceFromLevel(int level) const { return priceIncreaseCurve.evaluate(float(level)); }
  float CurrentValue() const { return GetValueFromLevel(_currentLevel); }
  float CurrentPrice() const { return GetPriceFromLevel(_currentLevel); }
  // Rounded down and kept inside the 32-bit range: every purchase pays this.
  float CurrentPriceInt() const;
  // The last price key's time, truncated and kept in the int range; 0 for a curve without keys
  // (the loader refuses those).
  int MaxLevelCount() const;
  std::string key() const { return "[" + name() + "]" + std::to_string(id()); }

  // Whether a purchase can raise the level: not at the maximum, and not at the top of the int
  // range (a stored level past the maximum keeps climbing up to there).
  bool CanIncreaseLevel() const;
  void IncreaseLevel();
  void SetMax();
  // Puts the level back to one it had (a tutorial left half-way gives back what it cost).
  void RestoreLevel(int level) { changeLevel(level); }
  void Save();

  // When the track is loaded and already at its maximum, the handler is called once at once
  // instead of being kept; otherwise it is kept (the component weakly: the track outlives it)
  // and called on reaching the maximum.
  template <class T>
  void subscribeLevelMax(engine::Ref<T> target, void (T::*method)()) {
    if (!IsInitilazed || !_isMax)
      onLevelMax_.subscribe(std::move(target), method);
    else if (T* now = target.get())
      (now->*method)();
  }
  template <class T>
  void unsubscribeLevelMax(T* target, void (T::*method)()) {
    onLevelMax_.unsubscribe(target, method);
  }
  engine::Subscription subscribeLevelMax(std::function<void()> handler);
  void unsubscribeLevelMax(engine::Subscription s) { onLevelMax_.unsubscribe(s); }

  void OnAwake() override;
  void OnApplicationQuit() override { IsInitilazed = false; }

 private:
  // Sets _isMax and raises the max event when the level is exactly the highest.
  bool CheckAndSetMax();
  void changeLevel(int level);
  engine::PrefStore& prefs() const;

  int _currentLevel = 0;
  bool _isMax = false;
  engine::Event<> onLevelMax_;
  engine::PrefStore* prefs_ = nullptr;
};

}  // namespace game
