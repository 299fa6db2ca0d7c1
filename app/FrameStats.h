#pragma once
// The window's frame statistics for --stats, on standard error: one line when the first frame
// has been shown (milliseconds since the process started), then one line a second with the
// frames run, the frames drawn and the process's CPU time over that second (all threads, the
// software rasteriser's included), so pacing and idling can be watched from a terminal.
#include <chrono>

namespace app {

class FrameStats {
 public:
  FrameStats();
  // After every frame: whether it drew anything.
  void frame(bool drew);

 private:
  using Clock = std::chrono::steady_clock;
  Clock::time_point secondStart_;
  double cpuAtSecondStart_ = 0;
  int frames_ = 0, drawn_ = 0;
  bool shown_ = false;
};

}  // namespace app
