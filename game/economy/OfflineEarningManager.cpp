#include "game/economy/OfflineEarningManager.h"

#include <algorithm>
#include <chrono>

#include "engine/core/Engine.h"
#include "engine/persist/SaveFile.h"

namespace game {

int OfflineEarningManager::PassedSecond(engine::Scene& scene) {
  auto manager = Instance(scene);
  if (!manager) return 0;
  manager->measure();
  return manager->passedSecond;
}

void OfflineEarningManager::measure() {
  if (measured_) return;
  measured_ = true;
  const auto now = engine().wallClock().now();
  const auto last = engine().saveFile().loadDateTime(key, now);
  // Whole seconds, truncated; done in 64 bits so that any stored time clamps instead of wrapping.
  const long long elapsed = std::chrono::duration_cast<std::chrono::seconds>(now - last).count();
  passedSecond = int(std::clamp<long long>(elapsed, 0, std::max(0, maxSecond)));
  // From now on this run counts as seen: a kill right after the start must not pay the same time
  // away again at the next one.
  SaveLastSeen();
  lastRefresh_ = engine().time().realTime();
}

void OfflineEarningManager::update() {
  const double real = engine().time().realTime();
  if (real - lastRefresh_ < kRefreshSeconds) return;
  lastRefresh_ = real;
  SaveLastSeen();
}

void OfflineEarningManager::onApplicationFocus(bool focus) {
  if (!focus) SaveLastSeen();
}

void OfflineEarningManager::SaveLastSeen() {
  engine().saveFile().saveDateTime(key, engine().wallClock().now());
}

}  // namespace game
