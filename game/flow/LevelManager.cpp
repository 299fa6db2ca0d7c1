/*
 * A level's objects are replaced as a set: SetLevel destroys everything the list tracks, stops the
 * confetti and spawns the arena and optional player. Methods that change the number store it
 * before any respawn, so Spawn reads the new value. Spawn clears nothing itself, so calling it
 * alone adds to what is already there.
 */
#include "game/flow/LevelManager.h"

#include <algorithm>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/persist/PrefStore.h"
#include "engine/ui/Text.h"
#include "game/flow/CanvasManager.h"
#include "game/flow/ConfettiManager.h"

namespace game {

namespace {
// Level arithmetic stops at the ends of the int range instead of wrapping around.
int saturated(long long level) {
  // Callers add or subtract in long long, so one past the largest int arrives intact and is
  // clamped back to it.
  return int(std::clamp<long long>(level, std::numeric_limits<int>::min(),
                                   std::numeric_limits<int>::max()));
}
}  // namespace

void LevelManager::awake() { level = engine().prefs().getInt(LevelKey, 0); }

void LevelManager::store() { engine().prefs().setInt(LevelKey, level); }

size_t LevelManager::templateIndex(int level, size_t count) {
  const long long n = (long long)count;
  // The remainder of a negative level is zero or negative, hence the second step: with 3
  // templates, level -1 gives -1, then 2, then 2, while level 4 gives 1, 4, 1. The count must not
  // be zero.
  return size_t(((level % n) + n) % n);
}

void LevelManager::SetLevel() {
  ResetList(currentLevelObjectsList);
  ConfettiManager::Instance(scene())->Stop();
  Spawn();
}

void LevelManager::Spawn() {
  // An empty list would make templateIndex divide by zero; returning here also skips the label and
  // the player.
  if (levelPrefabList.empty()) return;
  engine::Object& clone =
      scene().instantiate(levelPrefabList.at(templateIndex(level, levelPrefabList.size())));
  clone.setActive(true);
  currentLevel = clone;
  currentLevelObjectsList.push_back(currentLevel);
  CanvasManager::Instance(scene())->levelText->text = "Level " + std::to_string(level + 1LL);
  if (playerPrefab) {
    engine::Object& spawned = scene().instantiate(playerPrefab);
    spawned.transform().setPosition(engine::vec3{0.0f});
    spawned.setActive(true);
    player = spawned;
    currentLevelObjectsList.push_back(player);
  }
}

void LevelManager::ResetLevel() { ResetList(currentLevelObjectsList); }

void LevelManager::ResetList(std::vector<engine::Ref<engine::Object>>& list) {
  for (auto& entry : list)
    if (engine::Object* o = entry.get()) scene().destroy(*o);
  list.clear();
}

void LevelManager::IncreaseLevel() {
  level = saturated(level + 1LL);
  store();
}

void LevelManager::DecreaseLevel() {
  level = saturated(level - 1LL);
  store();
}

void LevelManager::NextLevel() {
  IncreaseLevel();
  SetLevel();
}

void LevelManager::PreviousLevel() {
  DecreaseLevel();
  SetLevel();
}

void LevelManager::SetLevelWithInput(int setLevel) {
  level = saturated(setLevel - 1LL);
  store();
  SetLevel();
}

}  // namespace game
