#pragma once
// The reward track's periods as the designer lays them out: rewards at thresholds of the bar,
// each with its gift, what the track does after its last period, and how much each kind of play
// fills the bar.
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "game/economy/IngamePassManager.h"

namespace game {

class IncrementalData;

class RewardTrackSO : public engine::Asset {
 public:
  struct Gift {
    enum class Kind { Money, Upgrade };
    Kind kind = Kind::Money;
    // Money: so many figures' worth at the figure price of the moment, so a gift stays worth
    // having as prices grow. Upgrade: a free level of `track` (its money worth once it is full).
    float figures = 0.0f;
    IncrementalData* track = nullptr;
    std::string note;  // what an upgrade gift says when it is given ("SPEED UP!")
  };
  struct Reward {
    std::string tag;
    float threshold = 0.0f;
    Gift gift;
  };

  std::vector<std::vector<Reward>> periods;  // each by rising threshold
  IngamePassManager::Settings afterLastPeriod = IngamePassManager::Settings::RepeatPeriods;
  float fillSeconds = 0.5f;       // how long the bar takes to show new progress
  float purchaseProgress = 0.0f;  // a figure bought
  float upgradeProgress = 0.0f;   // a speed or income level bought
  float basketProgress = 0.0f;    // a basket scored
  float mergeProgress = 0.0f;     // two figures merged
};

}  // namespace game
