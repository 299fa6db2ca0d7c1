#pragma once
// Lays out a rectangular field of point objects: the children of `parent`, row by row from the
// near corner, `pointDef` apart; children beyond the field are hidden.
//
// It also answers the triggers of the figures that stand on the field's slots. A figure that has
// landed (at rest, its feet on the floor, not held) stands: its body turns kinematic and its feet
// trigger and link-finder box leave the physics world. Before every physics step this tests those
// two boxes against the slots around the figure's own one, the figures standing there and every
// figure that does not stand on a slot (falling, dragged), exactly as box volumes, and sends the
// enter and exit reports the physics would: to both objects of a pair, exits before enters, each
// in the colliders' creation order, and none for a collider that is not in the physics world. A
// figure let fall hands its triggers back: whatever its lists hold that it no longer touches
// exits first, and the physics reports the rest from that step on.
#include <cstdint>
#include <vector>

#include "engine/core/MathUtil.h"
#include "engine/core/Ref.h"
#include "engine/physics/OrientedBox.h"
#include "game/util/Singleton.h"

namespace engine {
class Collider;
}

namespace game {

class Basketballer;
class ConnectionFinder;
class GridObject;

class GridSystem : public Singleton<GridSystem> {
 public:
  engine::Ref<engine::Object> startPoint;  // the near corner of the field
  engine::Ref<engine::Object> parent;      // its children are the points
  engine::vec2 pointDef{1.0f};             // spacing along x and along z
  engine::vec2 courtLenght{1.0f};          // size along x and along z

  static constexpr int kMaxPerSide = 111;
  // A falling figure has landed once it moves slower than this (units per second) with its feet
  // this close to the floor under its slot.
  static constexpr float kRestSpeed = 0.05f;
  static constexpr float kLandedY = 0.08f;

  // Columns x rows from the sizes (each 1 to 111); places the points, hides the rest.
  void SetPointPos();

  // The figures whose triggers the field answers while they stand (their start and their end).
  void addFigure(Basketballer& figure);
  void removeFigure(Basketballer& figure);

 protected:
  void start() override;
  void fixedUpdate() override;

 private:
  struct Slot {
    engine::Ref<GridObject> grid;
    engine::Ref<engine::Collider> collider;
    engine::OrientedBox box;  // this step's
    bool present = false;     // in the physics world this step
    int firstStanding = -1;   // this step's figures standing on it: an index into live_, ...
  };
  struct Live {
    Basketballer* figure;
    ConnectionFinder* finder;
    engine::Collider* body;  // null while its body is out of the physics world
    engine::OrientedBox bodyBox;
    int nextStanding;  // ... and on to the next one on the same slot
  };
  struct Report {
    engine::Ref<engine::Collider> self, other;
    bool enter;
  };
  struct Found {
    uint64_t serial;
    engine::Collider* collider;
    bool operator<(const Found& o) const { return serial < o.serial; }
  };

  void buildSlots();
  // Lets a falling figure stand once it has landed.
  void landIfAtRest(Basketballer& figure, ConnectionFinder* finder, float floorY);
  // The first answer after a figure was let fall: its lists lose what its boxes left.
  void handOver(const Live& live);
  void answerFeet(const Live& live);
  void answerReach(const Live& live);
  void deliver();

  std::vector<Slot> slots_;
  std::vector<engine::Ref<Basketballer>> figures_;
  // Scratch of every step, kept for its room: a steady step allocates nothing.
  std::vector<Live> live_;
  std::vector<int> loose_;  // live_ indices of the figures on no slot
  std::vector<Found> found_;
  std::vector<Report> exits_, enters_, reports_;
};

}  // namespace game
