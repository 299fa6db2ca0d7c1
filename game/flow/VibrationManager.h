#pragma once
// The haptics switch, kept in the preference store, and the pulses themselves. A static class:
// every operation names the engine whose store and haptics it uses. The switch has no state in
// memory, so a toggle takes effect for the very next pulse.
#include <string>

#include "engine/haptics/Haptics.h"

namespace engine {
class Engine;
}

namespace game {

// The haptics library's pattern numbers: 0 selection … 9 none.
using HapticTypes = engine::HapticPattern;

class VibrationManager {
 public:
  static inline const std::string VibrationEnabledKey = "isVibrationEnabled";

  // The stored switch, 1 (on) when missing. Only exactly 1 counts as on.
  static int IsVibrationEnabled(engine::Engine& engine);
  static void ControlVibration(engine::Engine& engine);
  static void PlayVibration(engine::Engine& engine, HapticTypes type);
  // A continuous buzz of fixed strength; the three numbers are not used.
  static void PlayVibrationCon(engine::Engine& engine, float a, float b, float c);

 private:
  friend class ControlPanel;
  // Writes only 0 or 1; anything else is ignored.
  static void SetVibrationEnabled(engine::Engine& engine, int value);
};

}  // namespace game
