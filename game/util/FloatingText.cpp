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
  for (engine::Text* label : object().getComponentsInChildren<engine::Text>()) {
    engine::Ref<engine::Text> ref = *label;
    // The edge fades with the text, keeping its own share of the opacity.
    const float edge = label->color.a > 0 ? label->outlineColor.a / label->color.a : 0.0f;
    tweens
        .floatTo([ref] { return ref ? ref->color.a : 0.0f; },
                 [ref, edge](float a) {
                   if (engine::Text* l = ref.get()) {
                     l->color.a = a;
                     l->outlineColor.a = a * edge;
                   }
                 },
                 0.0f, seconds - fadeAfter)
        .setDelay(fadeAfter)
        .setTarget(*label);
  }
  // A plate under the text fades with it.
  if (auto* plate = getComponent<engine::Image>()) {
    engine::Ref<engine::Image> ref = *plate;
    tweens
        .floatTo([ref] { return ref ? ref->color.a : 0.0f; },
                 [ref](float a) {
                   if (engine::Image* p = ref.get()) p->color.a = a;
                 },
                 0.0f, seconds - fadeAfter)
        .setDelay(fadeAfter)
        .setTarget(*plate);
  }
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
