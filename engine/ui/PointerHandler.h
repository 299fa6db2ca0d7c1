#pragma once
// A component that wants pointer events from the user interface derives from this as well as
// from Component. Events go to the handlers on the object nearest above (or at) the topmost
// raycast-target graphic under the pointer. Positions are screen pixels, origin bottom-left.
#include "engine/core/MathUtil.h"

namespace engine {

struct PointerEvent {
  vec2 position{0.0f};
};

class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual void onPointerEnter(const PointerEvent&) {}
  virtual void onPointerExit(const PointerEvent&) {}
  virtual void onPointerDown(const PointerEvent&) {}
  // Every frame the pointer is held after a press on this handler, wherever the pointer is.
  virtual void onPointerDrag(const PointerEvent&) {}
  virtual void onPointerUp(const PointerEvent&) {}
  // A press and a release both over this handler.
  virtual void onPointerClick(const PointerEvent&) {}
};

}  // namespace engine
