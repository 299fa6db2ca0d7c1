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
//
// Most steps nothing on the field moves, so each box is answered again only when it, or a slot
// or figure it is tested against, changed since its last answer, or a figure came, went, landed
// or fell: every other answer would equal the last one, which sends nothing.
#include <cstdint>
#include <utility>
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
    engine::OrientedBox box;  // this step's, while present
    engine::KeptPose pose;    // what box was built from
    bool present = false;     // in the physics world this step
    uint64_t changed = 0;     // the step its presence or box last changed in
    int firstStanding = -1;   // this step's figures standing on it: an index into live_, ...
  };
  struct Live {
    Basketballer* figure;
    ConnectionFinder* finder;
    engine::Collider* body;  // null while its body is out of the physics world; its box in stand
    int nextStanding;        // ... and on to the next one on the same slot
  };
  // Where a figure of this step stands (-1: on no slot) and its body's serial (0: none).
  using Place = std::pair<int, uint64_t>;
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
  // Keeps the figure's body box, noting the step it changed in.
  void seeBody(Live& live);
  // Whether a slot or a figure a box answered in step `since` was tested against has changed
  // its box or presence since (who stands where is placesChanged_'s).
  bool slotsChangedSince(const std::vector<int>& near, uint64_t since) const;
  bool candidatesChangedSince(const Live& live, uint64_t since) const;
  void answerFeet(const Live& live);
  void answerReach(const Live& live);
  void deliver();

  uint64_t step_ = 0;           // steps answered so far
  uint64_t placesChanged_ = 0;  // the step the figures or their places last changed in
  std::vector<Place> places_, lastPlaces_;
  std::vector<Slot> slots_;
  struct Figure {
    engine::Ref<Basketballer> figure;
    // The link finder last found on its finder object: looked up again only once it is gone or
    // the figure's finder object is another.
    engine::Ref<ConnectionFinder> finder;
  };
  std::vector<Figure> figures_;
  // Scratch of every step, kept for its room: a steady step allocates nothing.
  std::vector<Live> live_;
  std::vector<int> loose_;  // live_ indices of the figures on no slot
  std::vector<Found> found_;
  std::vector<Report> exits_, enters_, reports_;
};

}  // namespace game
