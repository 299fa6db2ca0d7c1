#pragma once
// The dunk event's controller. The figures' state machines read whether a dunk show is running.
#include "game/util/Singleton.h"

namespace game {

class DunkControl : public Singleton<DunkControl> {
 public:
  bool isDunkActive = false;
};

}  // namespace game
