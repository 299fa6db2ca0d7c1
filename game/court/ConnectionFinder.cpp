#include "game/court/ConnectionFinder.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "engine/physics/Collider.h"
#include "engine/render/LineRenderer.h"
#include "game/court/Basketballer.h"

namespace game {

namespace {

template <class T>
bool contains(const std::vector<engine::Ref<T>>& list, const T* item) {
  return std::any_of(list.begin(), list.end(),
                     [&](const engine::Ref<T>& entry) { return entry.get() == item; });
}

template <class T>
void removeFirst(std::vector<engine::Ref<T>>& list, const T* item) {
  auto it = std::find_if(list.begin(), list.end(),
                         [&](const engine::Ref<T>& entry) { return entry.get() == item; });
  if (it != list.end()) list.erase(it);
}

}  // namespace

bool isHoldByPlayer(const Basketballer& player) { return player.holdByPlayer; }

Basketballer* ConnectionFinder::FindClosestPlayer() const {
  return closestTouching(transform().position()).standing;
}

Basketballer* ConnectionFinder::FindClosestPlayerForRagdoll() const {
  return closestTouching(transform().position()).held;
}

ConnectionFinder::Closest ConnectionFinder::closestTouching(engine::vec3 from) const {
  const Basketballer* self = thisPlayer.get();
  Closest closest;
  float standingDistance = std::numeric_limits<float>::infinity();
  float heldDistance = standingDistance;
  for (const auto& entry : touchingPlayers) {
    Basketballer* player = entry.get();
    if (!player) continue;
    // The cheap tests first: the walk up a live figure's parents comes last.
    const bool held = isHoldByPlayer(*player);
    const Basketballer* before = (held ? player->tempBeforePlayer : player->beforePlayer).get();
    if (before && before != self) continue;
    if (!Basketballer::IsLive(player)) continue;
    // Strictly nearer only: on equal distances the earlier entry stays.
    const float distance = glm::distance(from, player->transform().position());
    float& nearest = held ? heldDistance : standingDistance;
    if (distance < nearest) {
      (held ? closest.held : closest.standing) = player;
      nearest = distance;
    }
  }
  return closest;
}

void ConnectionFinder::keepWorldAxes() {
  engine::Transform& t = transform();
  const engine::Transform* parent = t.parent();
  const engine::quat parentTurn = parent ? parent->rotation() : engine::kIdentity;
  const auto same = [](engine::quat a, engine::quat b) {
    return std::memcmp(&a, &b, sizeof(engine::quat)) == 0;
  };
  if (same(parentTurn, parentTurn_) && same(t.localRotation(), turn_)) return;
  t.setRotation(engine::kIdentity);
  parentTurn_ = parentTurn;
  turn_ = t.localRotation();
}

void ConnectionFinder::update() {
  keepWorldAxes();
  engine::LineRenderer* line = lineRenderer.get();
  Basketballer* player = thisPlayer.get();
  if (!player) {
    if (line) line->setEnabled(false);
    return;
  }

  const engine::vec3 at = transform().position();
  const Closest closest = closestTouching(at);
  // Mostly the links of the last frame: a link is set again only when it changed.
  if (player->afterPlayer.get() != closest.standing) player->afterPlayer = closest.standing;
  if (player->tempAfterPlayer.get() != closest.held) player->tempAfterPlayer = closest.held;
  if (Basketballer* before = player->beforePlayer.get(); before && before->afterPlayer != player)
    player->beforePlayer.reset();
  if (Basketballer* before = player->tempBeforePlayer.get();
      before && before->tempAfterPlayer != player)
    player->tempBeforePlayer.reset();
  Basketballer* after = player->afterPlayer.get();
  Basketballer* tempAfter = player->tempAfterPlayer.get();
  if (tempAfter && tempAfter->tempBeforePlayer.get() != player)
    tempAfter->tempBeforePlayer = player;

  // Back links are set only from a line that already reaches a first figure; a dragged figure
  // over the line's end is shown as its continuation without joining it.
  Basketballer* target = nullptr;
  if ((after || tempAfter) && player->isLineActive) {
    if (tempAfter) {
      target = tempAfter;
    } else {
      if (after->beforePlayer.get() != player) after->beforePlayer = player;
      target = after;
    }
  }
  if (!line) return;
  if (!target) {
    line->setEnabled(false);
    return;
  }
  line->setEnabled(true);
  if (line->positionCount() != 2) line->setPositionCount(2);
  line->useWorldSpace = true;
  line->setPosition(0, at + engine::kUp * kLineHeight);
  line->setPosition(1, target->transform().position() + engine::kUp * kLineHeight);
}

void ConnectionFinder::onTriggerEnter(engine::Collider& other) {
  // A figure destroyed while touching (merged, sold) never exits: its entry is dropped here, or
  // a long-lived figure's lists would grow with every merge beside it.
  std::erase_if(touchingPlayers, [](const engine::Ref<Basketballer>& entry) { return !entry.get(); });
  std::erase_if(touchingGrids, [](const engine::Ref<GridObject>& entry) { return !entry.get(); });
  engine::Object& object = other.object();
  if (auto* player = object.getComponent<Basketballer>()) {
    // A figure counts by its body, not by its own trigger volume, and never for itself.
    if (other.isTrigger() || player == thisPlayer.get()) return;
    if (!contains<Basketballer>(touchingPlayers, player)) touchingPlayers.emplace_back(player);
    return;
  }
  if (auto* grid = object.getComponent<GridObject>())
    if (!contains<GridObject>(touchingGrids, grid)) touchingGrids.emplace_back(grid);
}

void ConnectionFinder::onTriggerExit(engine::Collider& other) {
  engine::Object& object = other.object();
  if (auto* player = object.getComponent<Basketballer>()) {
    // Mirrors the entry rule: a figure's trigger volume leaving must not drop it while its body
    // still touches.
    if (other.isTrigger()) return;
    removeFirst<Basketballer>(touchingPlayers, player);
    return;
  }
  if (auto* grid = object.getComponent<GridObject>()) removeFirst<GridObject>(touchingGrids, grid);
}

}  // namespace game
