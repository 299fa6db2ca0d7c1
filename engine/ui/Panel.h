#pragma once
// A group of UI elements with one opacity: every graphic below the panel is drawn with the
// product of the alphas of all panels above it. A panel can also make its elements
// non-interactable or let pointer hits pass through them.
#include "engine/core/Component.h"

namespace engine {

class Panel : public Component {
 public:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
  // Start a new group here: panels further up no longer count.
  bool ignoreParentGroups = false;
};

// What the panels above an object (its own included) say about it.
struct GroupState {
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
};
GroupState groupStateOf(const Object& object);

}  // namespace engine
