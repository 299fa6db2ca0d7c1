#pragma once
// Haptic feedback: a pattern by number or a continuous pulse. Every build records what played
// (the driver's state line counts it). A device that can vibrate (a phone's browser) attaches a
// vibrator and gets each pulse as on and off durations; elsewhere pulse() fades after each one
// and the renderer draws it as a short glow along the screen's edges.
#include <cstddef>
#include <functional>
#include <map>
#include <vector>

namespace engine {

class Engine;

enum class HapticPattern {
  Selection = 0,
  Success = 1,
  Warning = 2,
  Failure = 3,
  LightImpact = 4,
  MediumImpact = 5,
  HeavyImpact = 6,
  RigidImpact = 7,
  SoftImpact = 8,
  None = 9,
};

struct HapticRecord {
  int pattern = -1;  // -1 for a continuous pulse
  float time = 0;    // scaled game time
  float intensity = 0, sharpness = 0, duration = 0;  // continuous pulses
};

// Milliseconds of buzzing and of rest, alternating and starting with a buzz: what a phone's
// vibration motor is given. A motor has no strength setting, so a stronger pattern buzzes longer.
using Vibration = std::vector<int>;

class Haptics {
 public:
  explicit Haptics(Engine& engine) : engine_(engine) {}

  void play(HapticPattern pattern) { play(int(pattern)); }
  // A number outside 0..9 plays nothing and is logged.
  void play(int pattern);
  void playContinuous(float intensity, float sharpness, float duration);

  // What the motor is given for a pattern (empty for "none" and for numbers outside 0..9) and
  // for a continuous pulse (one buzz as long as the pulse, none at zero intensity). A pattern's
  // is read from the table in place, so playing one allocates nothing.
  static const Vibration& vibrationOf(int pattern);
  static Vibration vibrationOf(float intensity, float duration);

  // The device's motor: every pulse played from now on goes to it, and no glow is shown. An
  // empty function detaches it.
  void setVibrator(std::function<void(const Vibration&)> vibrator) {
    vibrator_ = std::move(vibrator);
  }

  // Times played, by pattern number; continuous pulses are counted apart (tests read both).
  const std::map<int, int>& counts() const { return counts_; }
  int continuousCount() const { return continuous_; }
  // The most recent plays; the oldest are dropped past kRecordLimit.
  const std::vector<HapticRecord>& record() const { return record_; }
  // A thousand plays are plenty to look back on, and fill within minutes of play: a long
  // game's memory stays flat instead of creeping up for hours while a larger record fills.
  static constexpr size_t kRecordLimit = 1'000;

  // How strongly the screen-edge glow shows now, 0..1, fading over a short time after each
  // pulse (real time, so a paused game still shows the press that paused it); always 0 with a
  // vibrator attached, as the device itself buzzes.
  float pulse() const;

 private:
  void remember(HapticRecord record);
  void vibrate(const Vibration& vibration);

  Engine& engine_;
  std::function<void(const Vibration&)> vibrator_;
  std::map<int, int> counts_;
  std::vector<HapticRecord> record_;
  int continuous_ = 0;
  float pulseStart_ = -1;
  float pulseStrength_ = 0;
  float pulseLength_ = 0;
};

}  // namespace engine
