#pragma once
// Time away from the game. When the manager is created it measures, once per start, the whole
// seconds between the last-seen local date-time in the save file and now, kept to
// 0..maxSecond (a clock set back gives 0, no saved time gives 0). The last-seen time is written
// when the app loses focus and when it quits; regaining focus measures nothing.
//
// It is also written right after the measurement and then once a second of real time while the
// game runs, so a run that ends without a quit (a crash, a kill) is neither paid again nor paid
// as time away for the time it was played.
#include <string>

#include "game/util/Singleton.h"

namespace game {

class OfflineEarningManager : public Singleton<OfflineEarningManager> {
 public:
  std::string key = "OfflineEarning";
  int maxSecond = 7200;
  int passedSecond = 0;  // this start's time away, 0..maxSecond

  // The time away of the scene's manager (measured now if its awake has not come yet); 0 when
  // the scene has none.
  static int PassedSecond(engine::Scene& scene);

  void SaveLastSeen();

  static constexpr double kRefreshSeconds = 1.0;

 protected:
  void awake() override { measure(); }
  void update() override;
  void onApplicationFocus(bool focus) override;
  void onApplicationQuit() override { SaveLastSeen(); }

 private:
  void measure();

  bool measured_ = false;
  double lastRefresh_ = 0.0;
};

}  // namespace game
