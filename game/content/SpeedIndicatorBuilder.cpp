#include "game/content/SpeedIndicatorBuilder.h"

#include "game/content/UiKit.h"
#include "game/court/SpeedIndicator.h"

namespace game {

void buildSpeedIndicator(engine::Object& hud) {
  // The component sits on the HUD itself, which stays active, and shows or hides the badge.
  engine::Object& badge =
      ui::element(hud, "SpeedBadge", {0.5f, 1.0f}, {190, 64}, {-260, -100});
  ui::roundRect(badge, ui::palette::shade, 32).raycastTarget = false;
  engine::Text& text =
      ui::label(ui::element(badge, "Speed", {0.5f, 0.5f}, {180, 60}), "", 40, ui::palette::gold);
  badge.setActive(false);
  auto& indicator = hud.addComponent<SpeedIndicator>();
  indicator.badge = badge;
  indicator.label = text;
}

}  // namespace game
