#pragma once
// Lays out a rectangular field of point objects: the children of `parent`, row by row from the
// near corner, `pointDef` apart; children beyond the field are hidden.
#include "engine/core/MathUtil.h"
#include "engine/core/Ref.h"
#include "game/util/Singleton.h"

namespace game {

class GridSystem : public Singleton<GridSystem> {
 public:
  engine::Ref<engine::Object> startPoint;  // the near corner of the field
  engine::Ref<engine::Object> parent;      // its children are the points
  engine::vec2 pointDef{1.0f};             // spacing along x and along z
  engine::vec2 courtLenght{1.0f};          // size along x and along z

  static constexpr int kMaxPerSide = 111;

  // Columns x rows from the sizes (each 1 to 111); places the points, hides the rest.
  void SetPointPos();

 protected:
  void start() override { SetPointPos(); }
};

}  // namespace game
