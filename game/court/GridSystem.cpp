/*
 * Lays the court's points out in rows and, on each physics step, does the trigger work for figures
 * that stand still. A figure at rest is made kinematic and its feet and reach triggers are
 * switched off; from then on their boxes are tested here. The result is compared with the touch
 * lists of the figure and its finder, and each difference is queued as an exit or an enter. The
 * queue goes out at the end of the step as trigger messages of the scene. Step numbers stamped on
 * slots, bodies and answers let an undisturbed figure skip its tests, so stamping must come before
 * answering.
 */
#include "game/court/GridSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/court/Basketballer.h"
#include "game/court/ConnectionFinder.h"
#include "game/court/GameControl.h"
#include "game/court/GridObject.h"

namespace game {

namespace {

// Whole points along one side, 1 to 111, decided in float so that a zero spacing (infinity:
// 111) or 0 / 0 (NaN: 1) never reaches an undefined conversion.
int pointsAlong(float length, float spacing) {
  // A length of 10 with a spacing of 3 gives 3.33, cut to 3. The negated comparison below also
  // catches NaN, which fails every ordered comparison.
  const float count = std::trunc(length / spacing);
  if (!(count >= 1.0f)) return 1;
  if (count > float(GridSystem::kMaxPerSide)) return GridSystem::kMaxPerSide;
  return int(count);
}

bool meet(const engine::OrientedBox& a, const engine::OrientedBox& b) {
  return engine::boundsMeet(a, b) && engine::overlaps(a, b);
}

// What the physics would still report about: a live collider in its world, or one of the
// triggers the field answers.
bool reportable(const engine::Collider* c) {
  // A disabled collider passes although it is out of the world, because a standing figure's feet
  // and reach triggers are switched off while reports are still sent for them. An enabled one that
  // is not registered is refused.
  return c && c->alive() && (c->registered() || !c->enabled());
}

}  // namespace

// Point i goes to column i % columns and row i / columns. With a court length of 20 and a spacing
// of 4 in x there are 5 columns; point 7 is then column 2, row 1, at x = start.x - 10 + 2 + 8 =
// start.x and one row spacing along z.
void GridSystem::SetPointPos() {
  engine::Object* points = parent.get();
  engine::Object* corner = startPoint.get();
  if (!points || !corner) return;
  const int columns = pointsAlong(courtLenght.x, pointDef.x);
  const int rows = pointsAlong(courtLenght.y, pointDef.y);
  const engine::vec3 start = corner->transform().position();
  engine::Transform& list = points->transform();
  const int count = list.childCount();
  const int field = columns * rows;
  // With fewer children than places the last places stay without a point, as none is created here.
  for (int i = 0; i < field && i < count; ++i) {
    const int r = i / columns;
    const int c = i % columns;
    engine::Transform& point = list.child(i);
    point.object().setActive(true);
    point.setPosition({start.x - 0.5f * courtLenght.x + 2.0f + pointDef.x * float(c), start.y,
                       start.z + pointDef.y * float(r)});
  }
  // Children beyond the field are switched off, not destroyed, so a later call with a larger field
  // can use them again.
  for (int i = field; i < count; ++i) list.child(i).object().setActive(false);
}

void GridSystem::start() {
  SetPointPos();
  buildSlots();
}

// A slot's index here can differ from its child index, since children without a GridObject or
// collider are left out. Standing figures keep these indices from their landing, so the list must
// not shrink or change order while one stands.
void GridSystem::buildSlots() {
  slots_.clear();
  engine::Object* points = parent.get();
  if (!points) return;
  engine::Transform& list = points->transform();
  for (int i = 0; i < list.childCount(); ++i)
    if (auto* grid = list.child(i).object().getComponent<GridObject>())
      if (engine::Collider* collider = grid->collider.get())
        slots_.push_back({grid, collider, {}, {}, false, 0, -1});
}

// Adding a figure twice has no effect. Its finder stays null here and is looked up in the next
// step that sees the figure active.
void GridSystem::addFigure(Basketballer& figure) {
  for (const Figure& entry : figures_)
    if (entry.figure.get() == &figure) return;
  figures_.push_back({&figure, nullptr});
}

// Entries whose figure no longer exists are swept out in the same pass.
void GridSystem::removeFigure(Basketballer& figure) {
  std::erase_if(figures_, [&](const Figure& entry) {
    return !entry.figure || entry.figure.get() == &figure;
  });
}

void GridSystem::fixedUpdate() {
  if (figures_.empty()) return;
  if (slots_.empty()) buildSlots();  // slots laid out after the field started
  // The floor under the slots is where the figures' parent stands now: a dunk show sinks them.
  float floorY = 0.0f;
  // If the parent began at height 0 and now stands at -2, the floor is -2, and a figure at -1.9
  // counts as 0.1 above it. Without a controller or a parent the floor stays at 0.
  if (auto control = GameControl::Instance(*this))
    if (const engine::Object* holder = control->wiring.basketballersParent.get())
      floorY = holder->transform().position().y - control->basketballersParentStartPos.y;

  // Advanced before anything is stamped: a change made in this step then counts as later than the
  // last step's answers, but not as later than an answer given in this step after it.
  ++step_;
  for (Slot& slot : slots_) {
    engine::Collider* collider = slot.collider.get();
    const bool present = collider && collider->registered();
    if (present) {
      // The pose is updated first in either case. A slot that comes back exactly where it was is
      // stamped too, or figures beside it would keep the answer they gave without it.
      if (slot.pose.update(*collider) || !slot.present) {
        slot.box = engine::OrientedBox(slot.pose.pose);
        slot.changed = step_;
      }
    } else if (slot.present) {
      // Leaving the world counts as a change, so the figures near the slot test again and drop it.
      slot.changed = step_;
    }
    slot.present = present;
    slot.firstStanding = -1;
  }

  live_.clear();
  loose_.clear();
  places_.clear();
  for (Figure& entry : figures_) {
    // live_ holds plain pointers, so it is rebuilt in each step from the figures that still exist
    // and are active.
    Basketballer* figure = entry.figure.get();
    // A hidden figure's colliders are out of the physics world: nothing touches them.
    if (!figure || !figure->isActiveAndEnabled()) continue;
    engine::Object* finderObject = figure->connectFinder.get();
    ConnectionFinder* finder = entry.finder.get();
    // Components are only ever added behind the others: a finder still on the object is the
    // first one there.
    if (!finder || &finder->object() != finderObject) {
      finder = finderObject ? finderObject->getComponent<ConnectionFinder>() : nullptr;
      entry.finder = finder;
    }
    Live live{figure, finder, nullptr, -1};
    // A figure being handed back to the physics is not tested for landing in the same step, which
    // would switch its triggers straight off again.
    if (figure->stand.handOver)
      handOver(live);
    else if (!figure->stand.standing)
      landIfAtRest(*figure, finder, floorY);
    seeBody(live);
    const int index = int(live_.size());
    const int slot = figure->stand.standing ? figure->stand.slot : -1;
    // Figures on one slot form a chain through live_: the newest becomes the head and points to
    // the one before. If figures 2 and 5 share a slot, the head is 5, its next is 2, and -1 ends
    // the chain.
    if (slot >= 0 && size_t(slot) < slots_.size()) {
      live.nextStanding = slots_[size_t(slot)].firstStanding;
      slots_[size_t(slot)].firstStanding = index;
    } else {
      // Figures that are not standing, or that landed off every slot, can be near anyone, so each
      // standing figure tests them.
      loose_.push_back(index);
    }
    // The slot and body serial of each live figure, in order. A figure that arrives, leaves,
    // changes slot or loses its body makes this list differ from the last one, and the reach
    // answers are then tested in full.
    places_.push_back({slot, live.body ? live.body->serial() : 0});
    live_.push_back(live);
  }
  if (places_ != lastPlaces_) placesChanged_ = step_;
  std::swap(places_, lastPlaces_);

  // A second pass, because an answer reads the bodies and slot chains of other figures, which are
  // complete only once the first pass has seen them all.
  for (const Live& live : live_)
    if (live.figure->stand.standing) {
      answerFeet(live);
      answerReach(live);
    }
  // Handlers run after the last use of live_ in this step, so a figure destroyed by one leaves no
  // pointer that is still read.
  deliver();
}

// Without a registered body live.body stays null, and the reach tests of other figures pass this
// one over. The box is rebuilt and stamped only when the pose has changed.
void GridSystem::seeBody(Live& live) {
  Basketballer::Stand& stand = live.figure->stand;
  engine::Collider* body = live.figure->bodyCollider.get();
  if (!body || !body->registered()) {
    stand.bodyPose.serial = 0;  // seen again as changed once it is back
    return;
  }
  live.body = body;
  if (!stand.bodyPose.update(*body)) return;
  stand.bodyBox = engine::OrientedBox(stand.bodyPose.pose);
  stand.bodyChanged = step_;
}

bool GridSystem::slotsChangedSince(const std::vector<int>& near, uint64_t since) const {
  for (int k : near)
    if (slots_.at(size_t(k)).changed > since) return true;
  return false;
}

// Must look at the same candidates as answerReach: the near slots, the figures chained to them and
// the loose ones. One left out here could move without the answer being renewed. A vanished body
// is not noticed here but through the list of places.
bool GridSystem::candidatesChangedSince(const Live& live, uint64_t since) const {
  auto moved = [&](int index) {
    const Live& other = live_[size_t(index)];
    return other.body && other.figure->stand.bodyChanged > since;
  };
  for (int k : live.figure->stand.nearSlots) {
    const Slot& slot = slots_.at(size_t(k));
    if (slot.changed > since) return true;
    for (int i = slot.firstStanding; i >= 0; i = live_[size_t(i)].nextStanding)
      if (moved(i)) return true;
  }
  return std::any_of(loose_.begin(), loose_.end(), moved);
}

// Freezes a dynamic figure that is slow enough, low enough over the floor and not held, and moves
// its trigger work to answerFeet and answerReach. If one of the needed parts is missing, it stays
// with the physics.
void GridSystem::landIfAtRest(Basketballer& figure, ConnectionFinder* finder, float floorY) {
  engine::Rigidbody* body = figure.body.get();
  engine::Collider* feet = figure.feetTrigger.get();
  engine::Collider* reach = finder ? finder->reachBox.get() : nullptr;
  if (!body || !feet || !reach || !figure.bodyCollider || figure.holdByPlayer) return;
  if (!body->registered() || body->isKinematic()) return;
  const engine::vec3 velocity = body->velocity();
  // Compares squares, which spares the square root.
  if (glm::dot(velocity, velocity) >= kRestSpeed * kRestSpeed) return;
  const engine::vec3 at = figure.transform().position();
  if (at.y - floorY > kLandedY) return;

  body->setVelocity(engine::vec3(0.0f));
  body->setAngularVelocity(engine::vec3(0.0f));
  body->setKinematic(true);
  Basketballer::Stand& stand = figure.stand;
  stand.standing = true;
  // Cleared so that the first answers are compared with the touch lists, not with results kept
  // from an earlier stand.
  stand.feetAnswered = stand.reachAnswered = false;
  // The answers start from the lists as the physics left them.
  const engine::OrientedBox feetBox = engine::boxOf(*feet);
  const engine::OrientedBox reachBox = engine::boxOf(*reach);
  feet->setEnabled(false);
  reach->setEnabled(false);

  // The slots whose figures or tiles the two boxes can reach from here: a figure stands within
  // half a spacing of its slot and reaches less than a unit beyond that.
  const float margin = 0.5f * std::max(pointDef.x, pointDef.y) + 1.0f;
  const engine::vec3 lo =
      glm::min(feetBox.center - feetBox.extent, reachBox.center - reachBox.extent);
  const engine::vec3 hi =
      glm::max(feetBox.center + feetBox.extent, reachBox.center + reachBox.extent);
  // Taken once per landing and judged by x and z alone: sinking straight down keeps it valid, but
  // a standing figure moved sideways would need to land anew. With spacings 4 and 6 the margin is
  // 0.5 x 6 + 1 = 4.
  stand.nearSlots.clear();
  stand.slot = -1;
  float nearest = 0.0f;
  for (size_t i = 0; i < slots_.size(); ++i) {
    const GridObject* grid = slots_[i].grid.get();
    if (!grid) continue;
    const engine::vec3 c = grid->transform().position();
    if (c.x >= lo.x - margin && c.x <= hi.x + margin && c.z >= lo.z - margin &&
        c.z <= hi.z + margin)
      stand.nearSlots.push_back(int(i));
    const float dx = std::abs(c.x - at.x), dz = std::abs(c.z - at.z);
    // With a spacing of 4 and slots at x = 0 and 4, a figure at 1.5 belongs to the first, as 2.5
    // is beyond half a spacing. At exactly 2 both qualify with equal sums, and the earlier slot
    // keeps it.
    if (dx <= 0.5f * pointDef.x && dz <= 0.5f * pointDef.y &&
        (stand.slot < 0 || dx + dz < nearest)) {
      stand.slot = int(i);
      nearest = dx + dz;
    }
  }
}

// Gives the two triggers back to the physics. Listed entries that the boxes no longer meet get
// their exit queued here, since the physics, with the triggers off, did not see them part.
void GridSystem::handOver(const Live& live) {
  Basketballer& figure = *live.figure;
  figure.stand.handOver = false;
  figure.stand.feetAnswered = figure.stand.reachAnswered = false;
  found_.clear();  // nothing is found: every entry still touched is reported by the physics
  auto stillTouching = [](const engine::OrientedBox& box, const engine::Collider* other) {
    // A collider that is not a box counts as parted, so its exit is queued even if it still
    // touches.
    return other->shape() == engine::ColliderShape::Box && meet(box, engine::boxOf(*other));
  };
  if (engine::Collider* feet = figure.feetTrigger.get()) {
    const engine::OrientedBox box = engine::boxOf(*feet);
    for (const auto& ref : figure.gridObjects)
      if (const GridObject* grid = ref.get())
        if (engine::Collider* c = grid->collider.get();
            c && c->registered() && !stillTouching(box, c))
          exits_.push_back({*feet, *c, false});
    feet->setEnabled(true);
  }
  ConnectionFinder* finder = live.finder;
  if (engine::Collider* reach = finder ? finder->reachBox.get() : nullptr) {
    const engine::OrientedBox box = engine::boxOf(*reach);
    for (const auto& ref : finder->touchingPlayers)
      if (const Basketballer* other = ref.get())
        if (engine::Collider* c = other->bodyCollider.get();
            c && c->registered() && !stillTouching(box, c))
          exits_.push_back({*reach, *c, false});
    for (const auto& ref : finder->touchingGrids)
      if (const GridObject* grid = ref.get())
        if (engine::Collider* c = grid->collider.get();
            c && c->registered() && !stillTouching(box, c))
          exits_.push_back({*reach, *c, false});
    reach->setEnabled(true);
  }
}

void GridSystem::answerFeet(const Live& live) {
  Basketballer& figure = *live.figure;
  engine::Collider* feet = figure.feetTrigger.get();
  if (!feet) return;
  Basketballer::Stand& stand = figure.stand;
  const bool moved = stand.feetPose.update(*feet);
  // The pose was updated above, ahead of this test, so a move is noticed even when an answer is
  // due for another reason.
  if (stand.feetAnswered && !moved && !slotsChangedSince(stand.nearSlots, stand.feetStep)) return;
  stand.feetStep = step_;
  const engine::OrientedBox box(stand.feetPose.pose);
  found_.clear();
  for (int k : figure.stand.nearSlots) {
    const Slot& slot = slots_.at(size_t(k));
    if (slot.present && meet(box, slot.box))
      found_.push_back({slot.collider->serial(), slot.collider.get()});
  }
  // Sorted by serial, which both the comparison with the last answer and the binary search below
  // depend on.
  std::sort(found_.begin(), found_.end());
  if (figure.stand.feetAnswered &&
      std::equal(found_.begin(), found_.end(), figure.stand.feetFound.begin(),
                 figure.stand.feetFound.end(),
                 [](const Found& f, uint64_t s) { return f.serial == s; }))
    return;
  const auto& list = figure.gridObjects;
  auto isFound = [&](const engine::Collider* c) {
    return std::binary_search(found_.begin(), found_.end(), Found{c->serial(), nullptr});
  };
  // The touch list is only read here. If it holds slots A and B and the boxes now meet B and C, A
  // gets an exit, C an enter, and B nothing.
  for (const auto& ref : list)
    if (const GridObject* grid = ref.get())
      if (engine::Collider* c = grid->collider.get(); c && c->registered() && !isFound(c))
        exits_.push_back({*feet, *c, false});
  for (const Found& f : found_) {
    const bool listed =
        std::any_of(list.begin(), list.end(), [&](const engine::Ref<GridObject>& g) {
          const GridObject* grid = g.get();
          return grid && grid->collider.get() == f.collider;
        });
    if (!listed) enters_.push_back({*feet, *f.collider, true});
  }
  // Kept in serial order for the next comparison.
  figure.stand.feetFound.clear();
  for (const Found& f : found_) figure.stand.feetFound.push_back(f.serial);
  figure.stand.feetAnswered = true;
}

void GridSystem::answerReach(const Live& live) {
  Basketballer& figure = *live.figure;
  ConnectionFinder* finder = live.finder;
  engine::Collider* reach = finder ? finder->reachBox.get() : nullptr;
  if (!reach) return;
  Basketballer::Stand& stand = figure.stand;
  const bool moved = stand.reachPose.update(*reach);
  const uint64_t since = stand.reachStep;
  // Its own box and every figure's place as at the last answer: a candidate that has not changed
  // since gives the answer it gave then, and only the others are tested again.
  const bool kept = stand.reachAnswered && !moved && placesChanged_ <= since;
  if (kept && !candidatesChangedSince(live, since)) return;
  stand.reachStep = step_;
  const engine::OrientedBox box(stand.reachPose.pose);
  auto meets = [&](const engine::OrientedBox& other, uint64_t serial, uint64_t changed) {
    // With the last answer at step 40, a candidate last changed at 38 is looked up in that answer,
    // while one changed at 43 is tested again.
    if (kept && changed <= since)
      return std::binary_search(stand.reachFound.begin(), stand.reachFound.end(), serial);
    return meet(box, other);
  };
  found_.clear();
  auto testFigure = [&](int index) {
    const Live& other = live_[size_t(index)];
    // A figure's own body lies within its candidates and must not be reported as a neighbour.
    if (other.figure == &figure || !other.body) return;
    const Basketballer::Stand& theirs = other.figure->stand;
    if (meets(theirs.bodyBox, other.body->serial(), theirs.bodyChanged))
      found_.push_back({other.body->serial(), other.body});
  };
  for (int k : figure.stand.nearSlots) {
    const Slot& slot = slots_.at(size_t(k));
    if (slot.present && meets(slot.box, slot.collider->serial(), slot.changed))
      found_.push_back({slot.collider->serial(), slot.collider.get()});
    // A figure standing on a slot outside nearSlots is not tested, so the cost of an answer
    // follows the neighbourhood and not the whole court.
    for (int i = slot.firstStanding; i >= 0; i = live_[size_t(i)].nextStanding) testFigure(i);
  }
  for (int i : loose_) testFigure(i);
  std::sort(found_.begin(), found_.end());
  // Answers alike and in the same order mean no change: the finder's lists already hold them.
  if (figure.stand.reachAnswered &&
      std::equal(found_.begin(), found_.end(), figure.stand.reachFound.begin(),
                 figure.stand.reachFound.end(),
                 [](const Found& f, uint64_t s) { return f.serial == s; }))
    return;
  auto isFound = [&](const engine::Collider* c) {
    return std::binary_search(found_.begin(), found_.end(), Found{c->serial(), nullptr});
  };
  const auto& players = finder->touchingPlayers;
  const auto& grids = finder->touchingGrids;
  for (const auto& ref : players)
    if (const Basketballer* other = ref.get())
      if (engine::Collider* c = other->bodyCollider.get(); c && c->registered() && !isFound(c))
        exits_.push_back({*reach, *c, false});
  for (const auto& ref : grids)
    if (const GridObject* grid = ref.get())
      if (engine::Collider* c = grid->collider.get(); c && c->registered() && !isFound(c))
        exits_.push_back({*reach, *c, false});
  for (const Found& f : found_) {
    // Bodies and slots share found_, so a collider counts as known when either list of the finder
    // holds it.
    const bool listed =
        std::any_of(players.begin(), players.end(),
                    [&](const engine::Ref<Basketballer>& p) {
                      const Basketballer* other = p.get();
                      return other && other->bodyCollider.get() == f.collider;
                    }) ||
        std::any_of(grids.begin(), grids.end(), [&](const engine::Ref<GridObject>& g) {
          const GridObject* grid = g.get();
          return grid && grid->collider.get() == f.collider;
        });
    if (!listed) enters_.push_back({*reach, *f.collider, true});
  }
  figure.stand.reachFound.clear();
  for (const Found& f : found_) figure.stand.reachFound.push_back(f.serial);
  figure.stand.reachAnswered = true;
}

// Sends the queued reports to both colliders of each pair and leaves the queues empty for the next
// step.
void GridSystem::deliver() {
  if (exits_.empty() && enters_.empty()) return;
  // As the physics delivers: exits, then enters, each by the pair's creation order.
  auto key = [](const Report& r) {
    const uint64_t a = r.self ? r.self->serial() : 0, b = r.other ? r.other->serial() : 0;
    // The smaller serial comes first, so a pair of 9 and 4 sorts as (4, 9) whichever of them is
    // self. A collider already gone counts as 0.
    return std::pair{std::min(a, b), std::max(a, b)};
  };
  auto byPair = [&](const Report& x, const Report& y) { return key(x) < key(y); };
  std::sort(exits_.begin(), exits_.end(), byPair);
  std::sort(enters_.begin(), enters_.end(), byPair);
  reports_.clear();
  reports_.insert(reports_.end(), exits_.begin(), exits_.end());
  reports_.insert(reports_.end(), enters_.begin(), enters_.end());
  exits_.clear();
  enters_.clear();
  engine::Scene& scene = this->scene();
  // Handlers may destroy anything: each report is copied out before it is sent.
  for (size_t i = 0; i < reports_.size(); ++i) {
    const Report report = reports_[i];
    engine::Collider* self = report.self.get();
    engine::Collider* other = report.other.get();
    if (!reportable(self) || !reportable(other)) continue;
    const bool selfFirst = self->serial() < other->serial();
    for (int side = 0; side < 2; ++side) {
      // The collider with the lower serial is told first. With self 12 and other 5, selfFirst is
      // false, so side 0 picks other and side 1 self.
      engine::Collider* target = (side == 0) == selfFirst ? report.self.get() : report.other.get();
      engine::Collider* with = target == report.self.get() ? report.other.get() : report.self.get();
      // Checked again for each side, because the first handler may have destroyed either collider.
      // The break drops the rest of this report; the following reports still go out.
      if (!reportable(target) || !reportable(with)) break;
      if (report.enter)
        scene.sendTriggerEnter(target->object(), *with);
      else
        scene.sendTriggerExit(target->object(), *with);
    }
  }
  reports_.clear();
}

}  // namespace game
