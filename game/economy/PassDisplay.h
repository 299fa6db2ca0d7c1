#pragma once
// One reward's icon on the reward track.
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game {

class PassDisplay : public engine::Component {
 public:
  engine::Ref<engine::RectTransform> RectTransform;
  engine::Ref<engine::Image> Image;

  // The icon's local position under the track's container, in canvas units.
  void SetLocalPosition(engine::vec3 position) { transform().setLocalPosition(position); }
  engine::RectTransform* GetRectTransform() const { return RectTransform.get(); }

 protected:
  // A template that wired nothing gets the parts on the icon's own object.
  void awake() override {
    if (!RectTransform) RectTransform = getComponent<engine::RectTransform>();
    if (!Image) Image = getComponent<engine::Image>();
  }
};

}  // namespace game
