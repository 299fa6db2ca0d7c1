/*
 * Fills a dunk list from its JSON, thresholds first because their number sets how many rewards are
 * needed.
 */
#include "game/assets/DunkAssets.h"

#include <string>

#include "game/economy/DunkSO.h"

namespace game {

namespace {

void readDunk(DunkSO& d, const engine::AssetReader& json, const engine::AssetDatabase&) {
  const engine::AssetReader needed = json["dunkNeededCash"];
  d.dunkNeededCash = needed.floats(1, 0, 1e30f);
  // The range passed to floats lets 0 through, so this refuses it and points at the entry.
  for (size_t i = 0; i < d.dunkNeededCash.size(); ++i)
    if (!(d.dunkNeededCash[i] > 0)) needed[i].fail("an amount above 0");
  const engine::AssetReader earn = json["dunkEarn"];
  // Two thresholds need at least two rewards.
  d.dunkEarn = earn.floats(d.dunkNeededCash.size(), 0, 1e30f);
  for (size_t i = 0; i < d.dunkEarn.size(); ++i)
    if (d.dunkEarn[i] < 0) earn[i].fail("an amount of 0 or more");
}

}  // namespace

void registerDunkAssets(engine::AssetDatabase& db) { db.registerType<DunkSO>("DunkSO", readDunk); }

}  // namespace game
