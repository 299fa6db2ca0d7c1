#pragma once
// An on-screen chronometer of game time. Waiting for the game to start, it shows "Waiting" and
// counts from the start once it has begun; otherwise it counts from the start of the app. The K
// key puts the game speed back to 1.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace game {

class Chronometer : public engine::Component {
 public:
  bool waitForGameStart = false;

  // Whole seconds: "N Sec." below a minute, "60" at one minute, then whole minutes "N Min."
  // below an hour and whole hours "N Hours.".
  static std::string Formater(float number);

 protected:
  void start() override { selfText = getComponent<engine::Text>(); }
  void update() override;

 private:
  engine::Ref<engine::Text> selfText;
  float elapsedTime = 0.0f;  // the game time the count starts from
};

}  // namespace game
