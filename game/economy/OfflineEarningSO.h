#pragma once
// The designer's numbers for offline earnings: what a second away pays, its cap, and how the
// panel counts it up.
#include "engine/assets/Asset.h"

namespace game {

class OfflineEarningSO : public engine::Asset {
 public:
  float ratePerSecond = 0.0f;
  int maxSecond = 7200;
  float delay = 0.0f;           // seconds before the count-up starts
  float effectDuration = 0.3f;  // seconds of the count-up and the gauge
};

}  // namespace game
