#include "game/court/GridSystem.h"

#include <cmath>

namespace game {

namespace {

// Whole points along one side, 1 to 111, decided in float so that a zero spacing (infinity:
// 111) or 0 / 0 (NaN: 1) never reaches an undefined conversion.
int pointsAlong(float length, float spacing) {
  const float count = std::trunc(length / spacing);
  if (!(count >= 1.0f)) return 1;
  if (count > float(GridSystem::kMaxPerSide)) return GridSystem::kMaxPerSide;
  return int(count);
}

}  // namespace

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
  for (int i = 0; i < field && i < count; ++i) {
    const int r = i / columns;
    const int c = i % columns;
    engine::Transform& point = list.child(i);
    point.object().setActive(true);
    point.setPosition({start.x - 0.5f * courtLenght.x + 2.0f + pointDef.x * float(c), start.y,
                       start.z + pointDef.y * float(r)});
  }
  for (int i = field; i < count; ++i) list.child(i).object().setActive(false);
}

}  // namespace game
