#pragma once
// The layout of a money stack and its pool: a grid of horizontalAmount columns by verticalAmount
// rows by forwardAmount lines, `offset` apart on x, y and z, and a pool of `spawnAmount` bills.
#include <string>

#include "engine/assets/Asset.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Scene.h"

namespace game {

class MoneySettings : public engine::Asset {
 public:
  engine::Template moneyPrefab;  // one bill, carrying Money
  float duration = 0.0f;         // not read by the stack
  int spawnAmount = 0;
  engine::vec3 offset{0.0f};
  int horizontalAmount = 0;
  int verticalAmount = 0;
  int forwardAmount = 0;
  bool optimizedSpawn = false;  // lay the grid out over several frames
  std::string Info;

  static constexpr int kMaxPositions = 4096;  // what a stack file may ask for, grid and pool

  int totalPositions() const { return horizontalAmount * verticalAmount * forwardAmount; }
  // What the editor does on every change: Info names the grid's size, and the pool is raised to
  // hold at least one whole grid. Run when the asset loads.
  void OnValidate();
};

}  // namespace game
