/*
 * Works out the state on demand from the flags and the enclosing group.
 */
#include "engine/ui/Selectable.h"

#include "engine/ui/Panel.h"

namespace engine {

bool Selectable::isInteractable() const {
  return interactable && isActiveAndEnabled() && groupStateOf(object()).interactable;
}

Color Selectable::tintFor(const Graphic& graphic) const {
  const Graphic* target = targetGraphic ? targetGraphic.get() : getComponent<Graphic>();
  if (target != &graphic) return Color{1.0f};
  // The order sets the priority: disabled hides pressed, and pressed hides hovered.
  if (!isInteractable()) return disabledTint;
  if (pressed_) return pressedTint;
  if (hovered_) return highlightedTint;
  return normalTint;
}

}  // namespace engine
