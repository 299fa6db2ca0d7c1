#pragma once
// The dunk meter's lists: the cash each dunk needs and what it pays, by the number of dunks done
// so far. The last entry serves for every later dunk.
#include <vector>

#include "engine/assets/Asset.h"

namespace game {

class DunkSO : public engine::Asset {
 public:
  std::vector<float> dunkNeededCash;  // at least one entry, each above 0
  std::vector<float> dunkEarn;        // at least as many entries as dunkNeededCash
};

}  // namespace game
