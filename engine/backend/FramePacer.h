#pragma once
// Paces the window's frames at the target rate without spinning: a frame whose present already
// waited for the display's refresh (vsync) goes on at once, one that came early sleeps until it
// is due. When the window has drawn nothing new for a second while in front (nothing moves on
// screen), frames slow to a few a second and wait on the window's events instead, so a touch,
// a click or a key wakes the game at once. Unfocused or minimised, the game runs on at the
// target rate and the window draws nothing.
#include <chrono>

#include "engine/core/Time.h"

namespace engine {

class Window;

class FramePacer {
 public:
  static constexpr int kIdleFrameRate = 10;
  static constexpr std::chrono::milliseconds kIdleAfter{1000};

  FramePacer();
  // The real time since the last frame began; call once at the start of every frame.
  Ticks frameTicks();
  // Waits until the next frame is due (or, while idle, until an event arrives).
  void wait(const Window& window, int targetFrameRate);
  bool idle() const { return idle_; }

 private:
  using Clock = std::chrono::steady_clock;
  Clock::time_point frameStart_, lastDrawn_;
  bool idle_ = false;
};

}  // namespace engine
