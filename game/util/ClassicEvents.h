#pragma once
// Editor-bound events on an object's lifecycle: when it is created, enabled and disabled.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace game {

class ClassicEvents : public engine::Component {
 public:
  engine::BoundEvent<> onAwakeEvent;
  engine::BoundEvent<> onEnableEvent;
  engine::BoundEvent<> onDisableEvent;

 protected:
  void awake() override { onAwakeEvent.invoke(); }
  void onEnable() override { onEnableEvent.invoke(); }
  void onDisable() override { onDisableEvent.invoke(); }
};

}  // namespace game
