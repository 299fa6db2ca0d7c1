#pragma once
// The engine's clocks. Everything is kept as integer ticks (6,000,000 a second, so that a 1/60 s
// frame, a 0.02 s physics step and a millisecond are all whole numbers) and handed out as
// floats; summing float frame times made one-second waits resume a frame late.
#include <cstdint>

namespace engine {

using Ticks = int64_t;
inline constexpr Ticks kTicksPerSecond = 6'000'000;
inline constexpr Ticks kHeadlessFrame = kTicksPerSecond / 60;

Ticks toTicks(double seconds);
inline double toSeconds(Ticks ticks) { return double(ticks) / double(kTicksPerSecond); }

class Time {
 public:
  // Scaled game time.
  float time() const { return float(toSeconds(scaled_)); }
  float deltaTime() const { return float(toSeconds(inFixedStep_ ? fixedStep_ : scaledDelta_)); }
  float timeScale() const { return timeScale_; }
  void setTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
  // Real time, unaffected by the time scale.
  float realTime() const { return float(toSeconds(real_)); }
  float unscaledDeltaTime() const { return float(toSeconds(realDelta_)); }
  // Physics.
  float fixedDeltaTime() const { return float(toSeconds(fixedStep_)); }
  void setFixedDeltaTime(float seconds);
  float fixedTime() const { return float(toSeconds(fixedTime_)); }
  uint64_t frameCount() const { return frame_; }
  int targetFrameRate() const { return targetFrameRate_; }
  void setTargetFrameRate(int fps) { targetFrameRate_ = fps; }
  // A real frame longer than this counts as this long, so a stall does not jump the game.
  static constexpr Ticks kMaxDelta = kTicksPerSecond / 3;

  Ticks scaledTicks() const { return scaled_; }
  Ticks realTicks() const { return real_; }

  // Driven by the frame loop.
  void beginFrame(Ticks realDelta);
  bool takePhysicsStep();
  void endPhysicsSteps() { inFixedStep_ = false; }

 private:
  Ticks scaled_ = 0;
  Ticks real_ = 0;
  Ticks scaledDelta_ = 0;
  Ticks realDelta_ = 0;
  Ticks fixedStep_ = kTicksPerSecond / 50;
  Ticks fixedTime_ = 0;
  Ticks accumulator_ = 0;
  float timeScale_ = 1.0f;
  uint64_t frame_ = 0;
  int targetFrameRate_ = 60;
  bool inFixedStep_ = false;
};

}  // namespace engine
