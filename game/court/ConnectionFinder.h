#pragma once
// The link finder of one figure: a trigger volume around the figure that collects the figures and
// slots it touches, picks the figure's after-figure every frame, sets that figure's back link and
// draws the link as a ribbon 1 unit above the floor. A figure being dragged over the line's end is
// linked as a preview (tempAfterPlayer) without becoming part of the line.
//
// The volume belongs ahead of the figure (towards the hoop; the finder's rotation is reset to
// the world's every frame), so that it finds the figures in front and not the one behind. Only a
// figure's solid collider counts: its own trigger volume (which collects slots) does not, and the
// finder never collects its own figure. Slot colliders are solid, so that only trigger volumes
// report them. While the figure stands on its slot the box is out of the physics world and the
// court's slot grid reports what it touches, through the same enter and exit handlers.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider;
class LineRenderer;
}

namespace game {

class Basketballer;
class GridObject;

class ConnectionFinder : public engine::Component {
 public:
  std::vector<engine::Ref<Basketballer>> touchingPlayers;  // by entry, no duplicates
  std::vector<engine::Ref<GridObject>> touchingGrids;      // by entry, no duplicates
  engine::Ref<Basketballer> thisPlayer;
  engine::Ref<engine::LineRenderer> lineRenderer;  // two points
  engine::Ref<engine::Collider> reachBox;          // the trigger volume, set by the template

  static constexpr float kLineHeight = 1.0f;

  // The nearest touching figure that is live, not linked behind another and not being dragged;
  // on equal distances the earlier entry.
  Basketballer* FindClosestPlayer() const;
  // The nearest touching figure that is being dragged and not previewed behind another.
  Basketballer* FindClosestPlayerForRagdoll() const;

 protected:
  void update() override;
  void onTriggerEnter(engine::Collider& other) override;
  void onTriggerExit(engine::Collider& other) override;

 private:
  // The nearest live touching figure of each kind to `from` (the finder's position), from one
  // pass over the list: a standing figure whose beforePlayer is empty or this figure, and a
  // dragged one whose tempBeforePlayer is. Each figure is a candidate for one of the two only,
  // as it is dragged or not.
  struct Closest {
    Basketballer* standing = nullptr;
    Basketballer* held = nullptr;
  };
  Closest closestTouching(engine::vec3 from) const;
  // Gives the box the world's axes again, unless it kept them: its figure has not turned since
  // and nothing else turned the box, so the same turn would be made again.
  void keepWorldAxes();

  engine::quat parentTurn_{0, 0, 0, 0};  // the figure's turn the box was last set against
  engine::quat turn_{0, 0, 0, 0};        // the box's local turn that made
};

// Whether the figure's state machine is in the state named "HoldByPlayer" (its flag).
bool isHoldByPlayer(const Basketballer& player);

}  // namespace game
