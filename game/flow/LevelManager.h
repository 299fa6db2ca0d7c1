#pragma once
// The level spawner: level n clones template n modulo the list (the arena the court stands in),
// and shows "Level n+1". The level is stored under "Level" as soon as it changes; changes stop
// at the ends of the int range rather than wrap.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "game/util/Singleton.h"

namespace game {

class LevelManager : public Singleton<LevelManager> {
 public:
  static inline const std::string LevelKey = "Level";

  // Everything spawned for the current level; destroyed when the level is reset.
  std::vector<engine::Ref<engine::Object>> currentLevelObjectsList;
  std::vector<engine::Template> levelPrefabList;
  engine::Ref<engine::Object> currentLevel;
  engine::Ref<engine::Object> player;
  engine::Template playerPrefab;  // optional
  int level = 0;                  // from 0; shown as level + 1

  void SetLevel();
  void Spawn();
  void ResetLevel();
  void ResetList(std::vector<engine::Ref<engine::Object>>& list);
  void IncreaseLevel();
  void DecreaseLevel();  // below 0 too, down to the end of the int range
  void NextLevel();
  void PreviousLevel();
  // 1-based, as typed.
  void SetLevelWithInput(int setLevel);

  // The template a level spawns: a negative level counts from the end of the list, so every
  // stored level has an arena.
  static size_t templateIndex(int level, size_t count);

 protected:
  void awake() override;
  void start() override { SetLevel(); }

 private:
  void store();
};

}  // namespace game
