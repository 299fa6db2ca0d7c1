/*
 * Late in each frame, copies a figure's level and see-through state to its badge, touching number
 * and colour only when the level differs from the last shown.
 */
#include "game/court/LevelBadge.h"

#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"
#include "game/court/Basketballer.h"

namespace game {

void LevelBadge::lateUpdate() {
  const Basketballer* p = player.get();
  if (!p) return;
  if (p->level != shownLevel_) {
    shownLevel_ = p->level;
    // Levels count from 0, so level 0 reads "1".
    if (engine::Text* t = number.get()) t->text = std::to_string(shownLevel_ + 1);
    if (engine::Image* d = disc.get();
        d && shownLevel_ >= 0 && size_t(shownLevel_) < levelColors.size())
      d->color = levelColors[size_t(shownLevel_)];
  }
  if (engine::Panel* g = group.get()) g->alpha = p->isTransparent ? fadedAlpha : 1.0f;
}

}  // namespace game
