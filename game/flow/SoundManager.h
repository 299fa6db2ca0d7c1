#pragma once
// The sound switch, kept in the preference store: switching it off pauses the audio listener.
// A static class; every operation names the engine whose store and listener it uses.
#include <string>

namespace engine {
class Engine;
}

namespace game {

class SoundManager {
 public:
  static inline const std::string SoundEnabledKey = "isSoundEnabled";

  // The stored switch, 1 (on) when missing; read on every query. Only exactly 1 counts as on.
  static int IsSoundsEnabled(engine::Engine& engine);
  // Flips the switch: pauses the listener when sound was on, un-pauses it otherwise.
  static void ControlSound(engine::Engine& engine);

 private:
  // Writes only 0 or 1; anything else is ignored.
  static void SetSoundEnabled(engine::Engine& engine, int value);
};

}  // namespace game
