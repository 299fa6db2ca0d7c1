/*
 * Builds the grid of empty positions and finds a free one by checking that it has no child. Spawn
 * hands the holder to the MoneyManager, which calls back into GetCurrentTransform and parents a
 * bill to the position it gets; that parenting is what marks the position as taken.
 */
#include "game/economy/MoneyHolder.h"

#include "engine/core/Engine.h"
#include "game/economy/MoneyManager.h"

namespace game {

void MoneyHolder::Spawn() {
  if (auto manager = MoneyManager::Instance(scene())) manager->Spawn(*this);
}

// Destroyed positions are skipped. While the grid is still being laid out, the positions made so
// far can already be found.
engine::Transform* MoneyHolder::GetCurrentTransform() const {
  for (const auto& position : positionPosList)
    if (engine::Object* o = position.get(); o && o->transform().childCount() == 0)
      return &o->transform();
  return nullptr;
}

engine::Routine MoneyHolder::GeneratePositions() {
  if (!moneySettings) co_return;
  const MoneySettings& settings = *moneySettings;
  engine::vec3 step{0.0f};  // right, top, forward
  for (int i = 0; i < settings.forwardAmount; ++i) {
    engine::Object& line = scene().createObject("[" + std::to_string(i) + "]Line", &transform());
    for (int j = 0; j < settings.verticalAmount; ++j) {
      for (int k = 0; k < settings.horizontalAmount; ++k) {
        engine::Object& position = scene().createObject(std::to_string(k) + "Pos");
        position.transform().setPosition(transform().position() + step);
        position.transform().setParent(&line.transform(), true);
        // With an offset of (1, 0.5, 2), the position at i = 1, j = 2, k = 3 is placed at step (3,
        // 1, 2) from the holder.
        step.x += settings.offset.x;
        positionPosList.push_back(position);
        // One pause follows each position and one more each row, so a grid of 3 columns, 2 rows
        // and 1 line takes 8 pauses.
        if (settings.optimizedSpawn) co_await engine::EndOfFrame{};
      }
      step.x = 0.0f;
      step.y += settings.offset.y;
      if (settings.optimizedSpawn) co_await engine::EndOfFrame{};
    }
    // Done after the line's positions are attached, so a turn this gives the line carries them
    // along.
    line.transform().setLocalRotation(engine::kIdentity);
    step.x = 0.0f;
    step.y = 0.0f;
    step.z += settings.offset.z;
  }
}

}  // namespace game
