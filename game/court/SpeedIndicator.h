#pragma once
// A small badge that tells the player play runs faster than normal: "▶▶ 1.3×" while the time
// scale is above 1 (taps on the court, or the developer panel's slider), hidden at normal speed.
// Its text changes only when the shown tenth does.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace game {

class SpeedIndicator : public engine::Component {
 public:
  engine::Ref<engine::Object> badge;  // shown while faster than normal
  engine::Ref<engine::Text> label;

 protected:
  void update() override;

 private:
  int shownTenths_ = -1;  // what the label says, in tenths; none yet
};

}  // namespace game
