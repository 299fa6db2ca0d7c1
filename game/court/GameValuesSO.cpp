/*
 * Copies the per-area fields into two maps, so that odds and income can be looked up by a slot's
 * area. OnStart has to run before the look-ups give real numbers.
 */
#include "game/court/GameValuesSO.h"

#include <algorithm>

namespace game {

void GameValuesSO::OnStart() {
  shootpossibilty[Area::startArea] = startAreaShootPossibilityPercent;
  shootpossibilty[Area::area2] = area2ShootPossibilityPercent;
  shootpossibilty[Area::area3] = area3ShootPossibilityPercent;
  shootpossibilty[Area::area4] = area4ShootPossibilityPercent;
  shootpossibilty[Area::area5] = area5ShootPossibilityPercent;
  shootpossibilty[Area::area6] = area6ShootPossibilityPercent;
  shootIncomeMultiply[Area::startArea] = startAreaShootIncomeMultiply;
  shootIncomeMultiply[Area::area2] = area2ShootIncomeMultiply;
  shootIncomeMultiply[Area::area3] = area3ShootIncomeMultiply;
  shootIncomeMultiply[Area::area4] = area4ShootIncomeMultiply;
  shootIncomeMultiply[Area::area5] = area5ShootIncomeMultiply;
  shootIncomeMultiply[Area::area6] = area6ShootIncomeMultiply;
}

// Uses find because operator[] would insert a missing area and could not be called on a const map.
float GameValuesSO::shootPossibilityOf(Area area) const {
  auto it = shootpossibilty.find(area);
  return it == shootpossibilty.end() ? 0.0f : it->second;
}

float GameValuesSO::shootIncomeMultiplyOf(Area area) const {
  auto it = shootIncomeMultiply.find(area);
  return it == shootIncomeMultiply.end() ? 0.0f : it->second;
}

// The result is the place in the list, not the enum value: with area3 listed before startArea,
// startArea gives 1.
int GameValuesSO::areaIndexOf(Area area) const {
  auto it = std::find(areas.begin(), areas.end(), area);
  return it == areas.end() ? -1 : int(it - areas.begin());
}

}  // namespace game
