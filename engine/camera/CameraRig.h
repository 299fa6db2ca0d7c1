#pragma once
// A virtual camera: a pose for the main camera to take. Of the rigs that are active, the one
// with the highest priority sets the view (the most recently activated on a tie); switching
// blends from wherever the camera is over a short ease. A rig with a follow target keeps the
// follow offset (world axes) from it.
//
// A rig may also fit a set of world points to the screen: its lens then widens past fieldOfView
// as far as the screen's aspect needs for every point to fall inside the screen less the fit
// insets (so a tall phone sees the whole court, only smaller). The
// insets are canvas units of the 1080x1920 portrait reference, scaled as the screen canvases are
// (min(w / 1080, h / 1920)), so they can keep the HUD's bands clear.
#include <cstdint>
#include <vector>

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
  std::vector<vec3> fitPoints;
  struct Insets {
    float left = 0, right = 0, bottom = 0, top = 0;
  } fitInsets;

  // The lens for a screen of this size from the rig's pose: fieldOfView, or wider when a fit
  // point would fall outside the insets. Points behind the rig are ignored.
  float fieldOfViewFor(int width, int height) const;

  // Increases with every activation; the newer rig wins a tie of priorities.
  uint64_t activation() const { return activation_; }

 protected:
  void awake() override;
  void onEnable() override;

 private:
  // What a fit was worked out from: the court's rig is asked every frame from the same pose.
  // Compared bit by bit, so any change, a sign of zero or a NaN included, works it out again.
  struct FitInputs {
    int width = 0, height = 0;
    float fieldOfView = 0;
    Insets insets;
    vec3 position{0.0f};
    quat rotation{1, 0, 0, 0};
  };
  float fit(const FitInputs& in) const;

  uint64_t activation_ = 0;
  mutable FitInputs fitInputs_;
  mutable std::vector<vec3> fitPointsUsed_;
  mutable float fitted_ = 0;
  mutable bool fitKnown_ = false;
};

}  // namespace engine
