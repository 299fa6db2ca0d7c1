#pragma once
// The camera rigs and the main camera they drive. Runs after the late updates (frame phase 7),
// so a rig follows its target where this frame's updates and tweens left it.
#include <cstdint>
#include <vector>

#include "engine/core/MathUtil.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"

namespace engine {

class Camera;
class CameraRig;
class Engine;

class Cameras {
 public:
  explicit Cameras(Engine& engine) : engine_(engine) {}

  float blendTime = 0.5f;  // seconds of scaled time
  Ease blendEase = Ease::InOutQuad;

  void update();

  // The rig that sets the view now, if any.
  CameraRig* liveRig() const;
  bool blending() const { return blending_; }  // tests read it

  // Called by rigs.
  void add(CameraRig& rig);
  uint64_t nextActivation() { return ++activations_; }

 private:
  struct Pose {
    vec3 position{0.0f};
    quat rotation{1, 0, 0, 0};
    float fieldOfView = 60;
  };
  CameraRig* choose();
  Pose poseOf(CameraRig& rig) const;

  Engine& engine_;
  std::vector<Ref<CameraRig>> rigs_;
  Ref<CameraRig> live_;
  Pose from_;
  float elapsed_ = 0;
  bool blending_ = false;
  uint64_t activations_ = 0;
};

}  // namespace engine
