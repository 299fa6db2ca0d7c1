/*
 * Launches pooled icons along curved paths between two laid-out elements. Each launch places an
 * icon at the start, shows it and hands its flight to one tween, whose completion hides it again;
 * the last icon's completion also bounces the target.
 */
#include "game/content/FlyingIcons.h"

#include "engine/core/Engine.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Ui.h"

namespace game {

void FlyingIcons::Fly(const engine::Object& from, engine::Object& to, engine::Sprite sprite,
                      int count) {
  engine::Engine& engine = this->engine();
  const engine::Canvas* canvas = object().getComponentInParent<engine::Canvas>();
  auto a = engine.ui().layoutOf(from), b = engine.ui().layoutOf(to);
  if (!canvas || !a || !b || icons.empty()) return;
  const float scale = engine.ui().screenScale(*canvas);
  if (scale <= 0) return;
  // Canvas units from the centre, where the icons are anchored.
  const engine::vec2 centre{engine.screen().width * 0.5f, engine.screen().height * 0.5f};
  const engine::vec2 start = (a->rect.center() - centre) / scale;
  const engine::vec2 end = (b->rect.center() - centre) / scale;
  engine::Tweens& tweens = engine.tweens();
  engine::Ref<engine::Object> target = to;
  for (int i = 0; i < count; ++i) {
    // The cursor carries on across calls and wraps, so a count above the pool size takes icons
    // that are still flying.
    engine::Object* icon = icons.at(next_++ % icons.size()).get();
    auto* rect = icon ? icon->getComponent<engine::RectTransform>() : nullptr;
    if (!rect) continue;
    if (auto* image = icon->getComponent<engine::Image>()) image->sprite = sprite;
    // Stops a reused icon's earlier flight, which would otherwise fight over the position and hide
    // the icon midway.
    tweens.kill(*rect);
    rect->anchoredPosition = start;
    icon->setActive(true);
    // Control point of a quadratic curve, which is pulled only halfway to it: an offset of (140,
    // -180) shifts the middle of the path by (70, -90).
    const engine::vec2 bend =
        (start + end) * 0.5f + engine::vec2{(float(i % 3) - 1.0f) * 140.0f, -180.0f};
    engine::Ref<engine::RectTransform> ref = *rect;
    engine::Ref<engine::Object> iconRef = *icon;
    // With five icons and the default timings, the last leaves at 0.28 s and lands at 0.93 s.
    const bool last = i == count - 1;
    tweens
        .floatTo([] { return 0.0f; },
                 [ref, start, bend, end](float t) {
                   if (engine::RectTransform* r = ref.get())
                     r->anchoredPosition =
                         (1 - t) * (1 - t) * start + 2 * (1 - t) * t * bend + t * t * end;
                 },
                 1.0f, seconds)
        .setEase(engine::Ease::InOutQuad)
        .setDelay(stagger * float(i))
        .setTarget(*rect)
        .onComplete([iconRef, target, last] {
          if (engine::Object* o = iconRef.get()) o->setActive(false);
          engine::Object* landed = target.get();
          if (!last || !landed) return;
          engine::Transform& t = landed->transform();
          engine::Tweens& all = landed->scene().engine().tweens();
          // A bounce cut short leaves an odd scale, so it is reset first; the target must
          // therefore rest at scale 1.
          all.kill(t);
          t.setLocalScale(engine::vec3{1.0f});
          all.punchScale(t, engine::vec3{0.18f}, 0.35f, 6, 0.5f);
        });
  }
}

}  // namespace game
