/*
 * Compares the time scale in tenths with the value last shown and updates badge and label on a
 * difference.
 */
#include "game/court/SpeedIndicator.h"

#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Text.h"

namespace game {

void SpeedIndicator::update() {
  // A scale of 1.04 rounds to 10, which counts as normal speed.
  const int tenths = int(std::lround(double(engine().time().timeScale()) * 10.0));
  if (tenths == shownTenths_) return;
  shownTenths_ = tenths;
  if (engine::Object* b = badge.get()) b->setActive(tenths > 10);
  if (engine::Text* text = label.get(); text && tenths > 10)
    text->text = "\xE2\x96\xB6\xE2\x96\xB6 " + std::to_string(tenths / 10) + "." +
                 std::to_string(tenths % 10) + "\xC3\x97";
}

}  // namespace game
