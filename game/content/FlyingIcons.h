#pragma once
// Icons that fly across the screen canvas from one laid-out element to another along an arc (a
// reward gift from the track to the money pill or to the upgrade it raises), the target giving
// a little bounce as they land. Presentation only: whatever they stand for has been given. The
// icons are a pool made with the overlay, anchored at its centre and hidden while at rest.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"

namespace game {

class FlyingIcons : public engine::Component {
 public:
  std::vector<engine::Ref<engine::Object>> icons;
  float seconds = 0.65f;
  float stagger = 0.07f;

  // Sends `count` icons of `sprite` from `from` to `to`; nothing when either is not laid out.
  void Fly(const engine::Object& from, engine::Object& to, engine::Sprite sprite, int count);

 private:
  size_t next_ = 0;
};

}  // namespace game
