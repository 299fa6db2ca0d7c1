/*
 * Both components here end by destroying their own object from a tween's completion callback,
 * which holds a Ref and does nothing if the object went first. A floating text runs its rise and
 * its fade as separate tweens, and the rise alone decides when the object goes. Lifetime waits in
 * a routine before its shrink tween starts.
 */
#include "game/util/FloatingText.h"

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

void FloatingText::start() {
  engine::Tweens& tweens = engine().tweens();
  engine::Transform& t = transform();
  engine::Ref<engine::Object> self = object();
  tweens.moveLocalY(t, t.localPosition().y + rise, seconds)
      .setEase(engine::Ease::OutCubic)
      .onComplete([self] {
        if (engine::Object* o = self.get()) o->scene().destroy(*o);
      });
  engine::Text* label = object().getComponentInChildren<engine::Text>();
  if (!label) return;
  // The edge fades with the text, keeping its own share of the opacity, and so does a plate
  // under the text (on the text's own object), in the same tween.
  engine::Ref<engine::Text> ref = *label;
  engine::Ref<engine::Image> plate;
  if (auto* image = getComponent<engine::Image>()) plate = *image;
  // Shares come from the starting alphas: edge 0.4 over text 0.8 gives 0.5, so at text alpha 0.2
  // the edge has 0.1. The test avoids dividing by zero.
  const float edge = label->color.a > 0 ? label->outlineColor.a / label->color.a : 0.0f;
  const float backing = plate && label->color.a > 0 ? plate->color.a / label->color.a : 0.0f;
  // With the defaults, 0.4 s of delay and 0.6 s of fading end together with the rise.
  tweens
      .floatTo([ref] { return ref ? ref->color.a : 0.0f; },
               [ref, edge, plate, backing](float a) {
                 if (engine::Text* l = ref.get()) {
                   l->color.a = a;
                   l->outlineColor.a = a * edge;
                 }
                 if (engine::Image* p = plate.get()) p->color.a = a * backing;
               },
               0.0f, seconds - fadeAfter)
      .setDelay(fadeAfter)
      .setTarget(*label);
}

void Lifetime::start() { startRoutine(expire()); }

engine::Routine Lifetime::expire() {
  co_await engine::WaitSeconds{seconds};
  engine::Ref<engine::Object> self = object();
  engine().tweens().scale(transform(), 0.0f, shrinkSeconds).onComplete([self] {
    if (engine::Object* o = self.get()) o->scene().destroy(*o);
  });
}

}  // namespace game
