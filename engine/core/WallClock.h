#pragma once
// The one clock the game reads local date-time from (offline earnings measure time away with
// it). Three ways it can run:
//   - the system's clock: the windowed game, unless told otherwise;
//   - from a given start, advancing with the engine's real time: `--clock` and tests. Headless
//     real time is the driver's fixed frames, so such a run repeats exactly;
//   - headless runs with no start given begin at kHeadlessStart (local time), so no run depends
//     on when it was made and no time passes between two runs.
// Real time is summed from frame deltas, which the engine caps at a third of a second a frame: a
// windowed run started with `--clock` falls behind the system clock by any stall longer than that.
#include <chrono>
#include <ctime>
#include <optional>
#include <string_view>

namespace engine {

class Time;

class WallClock {
 public:
  using Clock = std::chrono::system_clock;
  static constexpr std::string_view kHeadlessStart = "2026-01-01T00:00:00";

  explicit WallClock(const Time& time) : time_(time) {}

  // From `start` at the current real time on, advancing with it.
  void setStart(Clock::time_point start);
  // Back to the system's clock.
  void followSystem() { start_.reset(); }
  bool followsSystem() const { return !start_; }  // tests read it

  Clock::time_point now() const;

 private:
  const Time& time_;
  std::optional<Clock::time_point> start_;
  double startRealSeconds_ = 0.0;
};

// "YYYY-MM-DDTHH:MM:SS" read as local time in the process's time zone (TZ). Empty when the text
// is not such a date-time, names a moment that does not exist, or one the clock cannot hold.
std::optional<WallClock::Clock::time_point> parseLocalDateTime(std::string_view text);

// Whether the clock can hold this moment (seconds since 1970 UTC): its nanoseconds reach from
// late 1677 to early 2262.
bool representable(std::time_t seconds);

}  // namespace engine
