/*
 * Merges amounts through the texts themselves: a call scans the canvas's direct children for one
 * active text still inside the summing window, takes over its amount and retires it, then stamps a
 * fresh text with the total and the current time, which the next call reads in turn.
 */
#include "game/economy/MoneyText.h"

#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/economy/Formatter.h"
#include "game/util/FloatingText.h"

namespace game {

engine::Object& MoneyText::Show(engine::Object& canvas, const engine::Template& prefab,
                                float amount) {
  engine::Scene& scene = canvas.scene();
  const float now = scene.engine().time().time();
  float total = amount;
  for (const auto& child : canvas.transform().children()) {
    engine::Object& o = *child;
    const FloatingText* earlier = o.activeInHierarchy() ? o.getComponent<FloatingText>() : nullptr;
    // With a window of 0.45 s, a text shown at 1.0 s is summed at 1.4 s but left alone at 1.5 s.
    // One already marked for destruction is skipped, as its amount has moved on.
    if (!earlier || o.destroyPending() || now - earlier->shownAt >= kSumSeconds) continue;
    total += earlier->amount;
    o.setActive(false);  // not drawn under the new one in this frame's picture
    scene.destroy(o);
    break;
  }
  engine::Object& text = scene.instantiate(prefab, &canvas.transform());
  if (auto* floating = text.getComponent<FloatingText>()) {
    floating->amount = total;
    floating->shownAt = now;
  }
  if (auto* label = text.getComponentInChildren<engine::Text>(true)) {
    label->text = "$" + Formatter::Format(scene.engine(), total, "");
    // The plate under it hugs the amount.
    if (auto* rect = label->getComponent<engine::RectTransform>())
      rect->sizeDelta.x = label->fontSize * (kGlyphWidth * float(label->text.size()) + 0.9f);
  }
  return text;
}

}  // namespace game
