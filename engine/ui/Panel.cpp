/*
 * Folds the enabled panels from an object up to its root into one state: alphas multiply, and a
 * flag once false stays false.
 */
#include "engine/ui/Panel.h"

namespace engine {

GroupState groupStateOf(const Object& object) {
  GroupState state;
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    bool stop = false;
    for (auto& c : t->object().components()) {
      auto* panel = dynamic_cast<const Panel*>(c.get());
      if (!panel || !panel->enabled()) continue;
      state.alpha *= glm::clamp(panel->alpha, 0.0f, 1.0f);
      state.interactable = state.interactable && panel->interactable;
      state.blocksRaycasts = state.blocksRaycasts && panel->blocksRaycasts;
      // Only noted here, so the object's remaining panels still count.
      stop = stop || panel->ignoreParentGroups;
    }
    if (stop) break;
  }
  return state;
}

}  // namespace engine
