/*
 * Converts between interface layout and screen pixels. pivotOnScreen maps an element's pivot out
 * through its layout frame, and moveToScreen solves the opposite problem for the anchored
 * position, working in the parent's frame.
 */
#include "game/tutorial/ScreenPlacement.h"

#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Ui.h"

namespace game {

std::optional<engine::vec2> pivotOnScreen(const engine::Object& element) {
  const auto layout = element.scene().engine().ui().layoutOf(element);
  if (!layout) return std::nullopt;
  const auto* rt = element.getComponent<engine::RectTransform>();
  // Without a rect transform the centre of the layout rectangle stands in for the pivot.
  const engine::vec2 pivot = rt ? rt->pivot : engine::vec2{0.5f};
  return layout->frame.apply(layout->local.min + layout->local.size() * pivot);
}

void moveToScreen(engine::Object& element, engine::vec2 pixels) {
  auto* rt = element.getComponent<engine::RectTransform>();
  const engine::Transform* parent = element.transform().parent();
  if (!rt || !parent) return;
  const auto outer = element.scene().engine().ui().layoutOf(parent->object());
  // The frame's scale is a divisor below, so a parent collapsed to zero on either axis leaves the
  // element where it is.
  if (!outer || outer->frame.scale.x == 0.0f || outer->frame.scale.y == 0.0f) return;
  // The pivot sits at the anchors' point plus the anchored position and the transform's offset,
  // in the parent's frame.
  const engine::UiRect& p = outer->local;
  const engine::vec2 a0 = p.min + rt->anchorMin * p.size();
  const engine::vec2 a1 = p.min + rt->anchorMax * p.size();
  // For a parent at origin 0 with scale 2, pixel (400, 200) becomes (200, 100). If both anchors
  // lie at (200, 150) and the local offset is zero, the anchored position is (0, -50).
  const engine::vec2 target = (pixels - outer->frame.origin) / outer->frame.scale;
  rt->anchoredPosition =
      target - a0 - (a1 - a0) * rt->pivot - engine::vec2(element.transform().localPosition());
}

}  // namespace game
