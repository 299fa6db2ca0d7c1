#pragma once
// The court the dunk show plays on, handed over by the court's builder: the show shatters its
// hoop, sinks the figures' parent and raises it back to where it stood at start, lets go of a
// figure the finger holds, and keeps every figure's body still while they are down.
#include <functional>

#include "engine/core/Ref.h"

namespace engine {
class Object;
class Rigidbody;
}  // namespace engine

namespace game {

struct DunkCourt {
  engine::Ref<engine::Object> hoop;
  engine::Ref<engine::Object> figuresParent;
  std::function<void()> letGoOfHeldFigure;
  // Calls `visit` with the body of each figure on the court, in the court's order.
  std::function<void(const std::function<void(engine::Rigidbody&)>& visit)> forEachFigureBody;
};

}  // namespace game
