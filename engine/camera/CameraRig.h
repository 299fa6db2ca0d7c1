#pragma once
// A virtual camera: a pose for the main camera to take. Of the rigs that are active, the one
// with the highest priority sets the view (the most recently activated on a tie); switching
// blends from wherever the camera is over a short ease. A rig with a follow target keeps the
// follow offset (world axes) from it.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Ref.h"

namespace engine {

class CameraRig : public Component {
 public:
  int priority = 10;
  float fieldOfView = 60.0f;  // the lens, vertical degrees
  Ref<Object> follow;
  vec3 followOffset{0.0f};

  // Increases with every activation; the newer rig wins a tie of priorities.
  uint64_t activation() const { return activation_; }

 protected:
  void awake() override;
  void onEnable() override;

 private:
  uint64_t activation_ = 0;
};

}  // namespace engine
