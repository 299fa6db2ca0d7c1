/*
 * Turns the JSON of the money pile, the offline earnings and the reward track into their asset
 * objects. Each reader checks a value as it takes it and reports a bad one through the reader of
 * that very member, so the error points at the place in the file. The readers rely on fail not
 * returning: the code after a check uses the value as good.
 */
#include "game/assets/EconomyAssets.h"

#include <set>

#include "game/economy/IncrementalData.h"
#include "game/economy/MoneySettings.h"
#include "game/economy/OfflineEarningSO.h"
#include "game/economy/RewardTrackSO.h"

namespace game {

namespace {

using engine::AssetDatabase;
using engine::AssetReader;

// The bound is inclusive: with min 0, a count of 0 passes and -1 is refused.
int readCount(const AssetReader& json, int min) {
  const int value = json.toInt();
  if (value < min) json.fail("a whole number of at least " + std::to_string(min));
  return value;
}

// Ranges the game plays with: amounts far from a float's end, and panel times short enough
// that a panel never stands in the way for long.
constexpr float kMaxAmount = 1e12f;
// Limits the money's duration only; the panel times use the tighter limit below.
constexpr float kMaxSeconds = 60.0f;
constexpr float kMaxPanelSeconds = 10.0f;

// Reads the counts before the size checks, and validates last, once the fields it works on are
// set.
void readMoneySettings(MoneySettings& m, const AssetReader& json, const AssetDatabase&) {
  m.spawnAmount = readCount(json["spawnAmount"], 0);
  const std::vector<float> offset = json["offset"].floats(3);
  // The 3 passed to floats is only a minimum, so a list of four numbers gets this far and is
  // refused here.
  if (offset.size() != 3) json["offset"].fail("a list of 3 numbers");
  m.offset = {offset[0], offset[1], offset[2]};
  m.horizontalAmount = readCount(json["horizontalAmount"], 0);
  m.verticalAmount = readCount(json["verticalAmount"], 0);
  m.forwardAmount = readCount(json["forwardAmount"], 0);
  // Every position is a scene object and every bill of the pool too: a grid past this size is a
  // typing slip, and its product would not fit the count.
  const long long positions =
      (long long)m.horizontalAmount * m.verticalAmount * (long long)m.forwardAmount;
  // A count of 0 in one direction makes the product 0, so an empty grid is accepted.
  if (positions > MoneySettings::kMaxPositions)
    json["forwardAmount"].fail("a grid of at most " +
                               std::to_string(MoneySettings::kMaxPositions) + " positions");
  if (m.spawnAmount > MoneySettings::kMaxPositions)
    json["spawnAmount"].fail("a pool of at most " + std::to_string(MoneySettings::kMaxPositions) +
                             " bills");
  m.optimizedSpawn = json["optimizedSpawn"].toBool();
  // Without a "duration" the object keeps the value it was built with.
  if (json.has("duration")) m.duration = json["duration"].toFloat(0, kMaxSeconds);
  m.OnValidate();
}

void readOffline(OfflineEarningSO& o, const AssetReader& json, const AssetDatabase&) {
  o.ratePerSecond = json["ratePerSecond"].toFloat(0, kMaxAmount);
  // At most a week away is paid; the panel's count-up runs before TapToPlay can be pressed.
  o.maxSecond = json["maxSecond"].toInt(1, 7 * 24 * 3600);
  // The limit holds for each of the two times separately, not for their sum.
  o.delay = json["delay"].toFloat(0, kMaxPanelSeconds);
  o.effectDuration = json["effectDuration"].toFloat(0, kMaxPanelSeconds);
}

// Builds the track period by period, with each reward checked against those read before it.
void readRewardTrack(RewardTrackSO& r, const AssetReader& json, const AssetDatabase& db) {
  using Settings = IngamePassManager::Settings;
  using Kind = RewardTrackSO::Gift::Kind;
  r.afterLastPeriod = json["afterLastPeriod"].toChoice<Settings>(
      {{"RepeatPeriods", Settings::RepeatPeriods},
       {"ContinueFromLastPeriod", Settings::ContinueFromLastPeriod},
       {"Random", Settings::Random}});
  r.fillSeconds = json["fillSeconds"].toFloat(0, kMaxPanelSeconds);
  // Of the bar, which a full period spans with 1.
  r.purchaseProgress = json["purchaseProgress"].toFloat(0, 1);
  // A progress of 0.05 is thus a twentieth of a full bar.
  r.upgradeProgress = json["upgradeProgress"].toFloat(0, 1);
  r.basketProgress = json["basketProgress"].toFloat(0, 1);
  r.mergeProgress = json["mergeProgress"].toFloat(0, 1);
  r.periods.clear();
  // Declared outside the loop over periods, so a tag may not come back in a later period either.
  std::set<std::string> tags;
  for (auto& period : json["periods"].list(1, "periods", 256)) {
    std::vector<RewardTrackSO::Reward> rewards;
    for (auto& entry : period.list(1, "rewards", 64)) {
      RewardTrackSO::Reward reward;
      reward.tag = entry["tag"].toString();
      if (!tags.insert(reward.tag).second) entry["tag"].fail("a tag no other reward has");
      reward.threshold = entry["threshold"].toFloat();
      if (reward.threshold < 0 || reward.threshold > 1)
        entry["threshold"].fail("a threshold from 0 to 1");
      // Equal thresholds are allowed: 0.3, 0.3, 1 passes, while 0.5, 0.3 is refused at the second
      // reward. The list is new for each period, so the next one may start low again.
      if (!rewards.empty() && reward.threshold < rewards.back().threshold)
        entry["threshold"].fail("a threshold of at least the previous reward's");
      const AssetReader gift = entry["gift"];
      // A gift that has both members counts as money, since that is asked first.
      if (gift.has("money")) {
        reward.gift.kind = Kind::Money;
        reward.gift.figures = gift["money"].toFloat(0, kMaxAmount);
      } else if (gift.has("upgrade")) {
        reward.gift.kind = Kind::Upgrade;
        // Points into the database; the track does not own the upgrade.
        reward.gift.track = &db.resolve<IncrementalData>(gift["upgrade"]);
        reward.gift.note = gift["note"].toString();
      } else {
        gift.fail("{\"money\": figures} or {\"upgrade\": an upgrade track's name, \"note\": text}");
      }
      rewards.push_back(std::move(reward));
    }
    r.periods.push_back(std::move(rewards));
  }
}

}  // namespace

void registerEconomyAssets(AssetDatabase& db) {
  db.registerType<MoneySettings>("MoneySettings", readMoneySettings);
  db.registerType<OfflineEarningSO>("OfflineEarningSO", readOffline);
  db.registerType<RewardTrackSO>("RewardTrackSO", readRewardTrack);
}

}  // namespace game
