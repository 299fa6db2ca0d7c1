/*
 * One routine detaches the objects in list order, each before it is repositioned.
 */
#include "game/util/SetUnparent.h"

namespace game {

engine::Routine SetUnparent::run() {
  co_await engine::WaitSeconds{firstWaitDelay};
  for (size_t i = 0; i < willUnparentObjects.size(); ++i) {
    if (engine::Object* o = willUnparentObjects[i].get()) {
      o->transform().setParent(nullptr, true);
      if (setPos) o->transform().setPosition(setPosVector);
    }
    // Waited for missing objects too, so later ones keep their times.
    co_await engine::WaitSeconds{unparentBetweenDelay};
  }
}

}  // namespace game
