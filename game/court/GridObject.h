#pragma once
// A slot of the court grid: it belongs to an area, remembers the figure standing on it, and keeps
// that figure's level in the preference store so the next start rebuilds the court.
//
// Start-up: the slot takes a material of its own, registers with the court controller (start
// slots also as start slots), reads its stored level, and once the tutorial has been played
// replaces an editor-placed figure with the stored one, if any. Whenever its figure or that
// figure's level changes it stores the level (-1 when empty), and once more when the app loses
// focus or quits, since the store is written right then: a drop in the frame before is kept, not
// lost for want of a frame.
//
// The stored key is the decimal text of the slot object's identifier, which the scene builder
// gives the same in every run and build.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Color.h"

namespace engine {
class Collider;
}

namespace game {

class Basketballer;

class GridObject : public engine::Component {
 public:
  // Stored as the integers 0 to 5. Lines of figures begin on startArea slots.
  enum class Area { startArea = 0, area2 = 1, area3 = 2, area4 = 3, area5 = 4, area6 = 5 };

  engine::Ref<Basketballer> currentBasketballer;
  Area areaType = Area::startArea;
  float incomeMultiplier = 1.0f;  // the slot's own factor on basket income
  int savedLevel = -1;            // -1: empty
  engine::Ref<engine::Collider> collider;  // the solid box the figures' triggers find

  // The colour of the slot's own material (its mesh renderer's).
  void SetGridColor(engine::Color color);
  // Stores the level of the figure on the slot, or -1 when it is empty.
  void SavePlayer();
  // A figure of `savedLevel` from the controller's template, placed on this slot.
  void CreateStartPlayer();

  // Stored as 1 once the tutorial has been played; from then on the stored layout is the court.
  static constexpr const char* kTutorialPlayedKey = "isTutorialPlayed";

  // The preference-store key of this slot.
  const std::string& key() const { return key_; }

 protected:
  void awake() override;
  void start() override;
  void update() override;
  void onApplicationFocus(bool focus) override;
  void onApplicationQuit() override;

 private:
  // Before start() the stored figure is not back on the slot: storing then would empty it.
  void storeIfInPlay();

  std::string key_;
  bool inPlay_ = false;  // start() has run
  // What the last store looked at: the figure (null when empty) and its level.
  const Basketballer* storedFigure_ = nullptr;
  int storedLevel_ = -1;
  bool stored_ = false;
};

}  // namespace game
