/*
 * Each frame shows the game time passed since the mark in elapsedTime. While waiting, the mark is
 * moved up to the present, so the count begins near zero once the game has started.
 */
#include "game/flow/dev/Chronometer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "game/flow/GameManager.h"

namespace game {

std::string Chronometer::Formater(float number) {
  // Truncated toward zero, held in 64 bits so that no float is out of range.
  const double whole = std::trunc(double(number));
  // NaN and the infinities count as 0, since converting them to an integer is undefined.
  const long long n = std::isfinite(whole) ? (long long)std::clamp(whole, -1e18, 1e18) : 0;
  if (n < 60) return std::to_string(n) + " Sec.";
  if (n == 60) return "60";
  // Integer division drops the remainder: 61 and 119 both give "1 Min.".
  if (n < 3600) return std::to_string(n / 60) + " Min.";
  return std::to_string(n / 3600) + " Hours.";
}

void Chronometer::update() {
  engine::Engine& e = engine();
  const float now = e.time().time();
  auto game = GameManager::Instance(*this);
  const bool started = game && game->isStarted;
  if (!started && waitForGameStart) {
    selfText->text = "Waiting";
    elapsedTime = now;
    return;
  }
  selfText->text = Formater(now - elapsedTime);
  if (e.input().keyPressed("K")) e.time().setTimeScale(1.0f);
}

}  // namespace game
