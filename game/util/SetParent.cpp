/*
 * One routine walks the list, so delays add up: with delayForStart 1 and entries of 1 and 2, they
 * act at 2 and 4 seconds.
 */
#include "game/util/SetParent.h"

namespace game {

void SetParent::awake() {
  if (active) startRoutine(run());
}

engine::Routine SetParent::run() {
  co_await engine::WaitSeconds{delayForStart};
  for (size_t i = 0; i < objectsClassList.size(); ++i) {
    co_await engine::WaitSeconds{objectsClassList[i].delay};
    if (i >= objectsClassList.size()) break;  // the list may have changed meanwhile
    // Taken after the wait, since a list change could invalidate an earlier reference.
    const ObjectsClass& entry = objectsClassList[i];
    engine::Object* child = entry.objectToBeChild.get();
    if (!child) continue;
    engine::Object* parent = entry.parent.get();
    child->transform().setParent(parent ? &parent->transform() : nullptr, true);
  }
}

}  // namespace game
