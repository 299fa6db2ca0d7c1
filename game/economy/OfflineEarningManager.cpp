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
  // Whole seconds of each time first (whole seconds since 1970 never overflow), then their
  // difference: two nanosecond times 300 years apart would overflow theirs, and a clock set
  // back that far would wrap round to a long time away.
  using std::chrono::floor;
  using std::chrono::seconds;
  const auto nowWhole = floor<seconds>(now), lastWhole = floor<seconds>(last);
  // Truncated: a part second short of the next whole one does not count.
  const long long elapsed = (nowWhole.time_since_epoch().count() -
                             lastWhole.time_since_epoch().count()) -
                            (now - nowWhole < last - lastWhole ? 1 : 0);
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
