/*
 * Starts scale, turn and rise tweens on each activation, measured from wherever the transform
 * stands at that moment, so a bill has to be in its place before it is activated.
 */
#include "game/economy/Money.h"

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/tween/Tweens.h"

namespace game {

engine::Routine Money::OpenAnimation() {
  engine::Transform& t = transform();
  engine::Tweens& tweens = engine().tweens();
  engine::Random& random = engine().random();
  tweens.kill(t);
  t.setPosition(t.position() - engine::vec3{0.0f, kDrop, 0.0f});
  t.setLocalEulerAngles({0.0f, random.range(0.0f, 100.0f), 0.0f});
  t.setLocalScale(engine::vec3{0.0f});
  tweens.scale(t, restScale_, 1.0f);
  tweens.rotateLocal(t, {0.0f, random.range(0.0f, 10.0f), 0.0f}, 1.0f);
  // The bill has already been lowered, so adding kDrop gives back the placed height: placed at 2,
  // it starts at 1.5 and rises to 2.
  tweens.moveY(t, t.position().y + kDrop, 0.5f);
  co_await engine::NextFrame{};
}

}  // namespace game
