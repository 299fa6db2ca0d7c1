#pragma once
// Re-parents objects on a timer once it is created: after `delayForStart`, each entry in turn
// waits its own delay and then becomes a child of its parent, keeping its world position. An
// entry whose object is gone is skipped; a parent that is gone puts the object at the root.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class SetParent : public engine::Component {
 public:
  struct ObjectsClass {
    engine::Ref<engine::Object> objectToBeChild;
    engine::Ref<engine::Object> parent;
    float delay = 0.0f;
  };

  bool active = true;
  std::vector<ObjectsClass> objectsClassList;
  float delayForStart = 0.0f;

 protected:
  void awake() override;

 private:
  engine::Routine run();
};

}  // namespace game
