#pragma once
// The numbers that shape play: shot possibility and income per court area, and per figure level
// the income factors, turn and wait times. Lists indexed by level are read at the level itself
// (levels 0 to 7); IncomeMultiplierForPlayerLevel has a ninth entry for the preview of the level
// after the highest. The loader makes sure every list is long enough, so reads use checked
// access only as a last guard.
#include <map>
#include <vector>

#include "game/court/GridObject.h"
#include "game/util/ScriptableObjectPRO.h"

namespace game {

class GameValuesSO : public ScriptableObjectPRO {
 public:
  using Area = GridObject::Area;

  float defaultPassIncome = 0;
  float defaultShootIncome = 0;
  float startAreaShootPossibilityPercent = 0;
  float startAreaShootIncomeMultiply = 0;
  float area2ShootPossibilityPercent = 0;
  float area2ShootIncomeMultiply = 0;
  float area3ShootPossibilityPercent = 0;
  float area3ShootIncomeMultiply = 0;
  float area4ShootPossibilityPercent = 0;
  float area4ShootIncomeMultiply = 0;
  float area5ShootPossibilityPercent = 0;
  float area5ShootIncomeMultiply = 0;
  float area6ShootPossibilityPercent = 0;
  float area6ShootIncomeMultiply = 0;
  std::vector<float> shootPossibilitiesForPlayerLevel;  // indexed by the area's place in `areas`
  std::vector<float> IncomeMultiplierForPlayerLevel;
  std::vector<float> passIncomeMultiplierForPlayerLevel;
  std::vector<float> passTurnTimeForPlayerLevel;
  std::vector<float> shootTurnTimeForPlayerLevel;
  std::vector<float> passWaitTimeForLevel;
  std::vector<int> failShootCountForPlayerLevel;  // kept for designers; no rule reads it
  std::vector<Area> areas;  // the first six are the keys of each figure's shot patterns

  // Filled by OnStart; the asset outlives scene loads, so entries carry over and are replaced.
  std::map<Area, float> shootpossibilty;
  std::map<Area, float> shootIncomeMultiply;

  void OnStart() override;

  // The readers' look-ups: 0 for an area that is not (yet) in the dictionary.
  float shootPossibilityOf(Area area) const;
  float shootIncomeMultiplyOf(Area area) const;
  // areas.IndexOf(area), or -1.
  int areaIndexOf(Area area) const;

  static constexpr size_t kLevels = 8;
  static constexpr size_t kAreas = 6;
};

}  // namespace game
