#pragma once
// Detaches objects from their parents on a timer once it is created: after `firstWaitDelay`,
// each in turn is moved to the root keeping its world position, optionally put at
// `setPosVector`, and followed by a wait of `unparentBetweenDelay`. Objects that are gone are
// skipped.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Ref.h"

namespace game {

class SetUnparent : public engine::Component {
 public:
  std::vector<engine::Ref<engine::Object>> willUnparentObjects;
  float firstWaitDelay = 0.0f;
  float unparentBetweenDelay = 0.0f;
  bool setPos = false;
  engine::vec3 setPosVector{0.0f};

 protected:
  void awake() override { startRoutine(run()); }

 private:
  engine::Routine run();
};

}  // namespace game
