/*
 * Times each frame from one frameTicks call to the next and holds the loop in wait until the
 * frame's share of time has passed; wait counts from the moment frameTicks stored.
 */
#include "engine/backend/FramePacer.h"

#include <SDL.h>

#include <algorithm>
#include <thread>

#include "engine/backend/Window.h"

namespace engine {

FramePacer::FramePacer() : frameStart_(Clock::now()), lastDrawn_(frameStart_) {}

Ticks FramePacer::frameTicks() {
  const auto now = Clock::now();
  const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(now - frameStart_);
  frameStart_ = now;
  return Ticks(micros.count()) * (kTicksPerSecond / 1'000'000);
}

void FramePacer::wait(const Window& window, int targetFrameRate) {
  const auto now = Clock::now();
  if (window.drewLastFrame() || window.away()) lastDrawn_ = now;
  idle_ = now - lastDrawn_ >= kIdleAfter;
  const int rate = idle_ ? kIdleFrameRate : std::max(1, targetFrameRate);
  // At a rate of 60 this is 16,666 microseconds after the frame began; at the idle rate of 10,
  // 100,000.
  const auto due = frameStart_ + std::chrono::microseconds(1'000'000 / rate);
  if (now >= due) return;
  if (!idle_) {
    std::this_thread::sleep_until(due);
    return;
  }
  // Any event ends the wait: the next frame handles it at once.
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(due - now);
  // Under a millisecond left truncates to 0, which would not wait at all, hence the floor of 1.
  SDL_WaitEventTimeout(nullptr, int(std::max<long long>(1, left.count())));
}

}  // namespace engine
