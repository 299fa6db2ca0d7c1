// The wall clock: the texts --clock takes, a set start that advances with the run's real time,
// and the fixed start of headless runs.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>

#include "engine/core/Engine.h"
#include "engine/core/WallClock.h"

using namespace std::chrono_literals;

// Compares the engine's clock with moments parsed from text, so the later tests lean on the parser
// that this one checks first. A refused text gives an empty result, hence the assertion before
// anything is dereferenced. With a set start, runFrame moves the clock, so two seconds pass
// without waiting.
TEST(WallClockTest, ReadsLocalDateTimesAndRefusesWhatIsNotOne) {
  auto ten = engine::parseLocalDateTime("2026-01-01T10:00:00");
  auto halfPast = engine::parseLocalDateTime("2026-01-01T10:30:00");
  ASSERT_TRUE(ten && halfPast);
  EXPECT_EQ(*halfPast - *ten, 30min);
  EXPECT_EQ(*engine::parseLocalDateTime("2026-01-02T10:00:00") - *ten, 24h);
  // 30 February has the right shape, so the calendar is checked as well as the digits; a trailing
  // Z is refused, not ignored.
  for (const char* bad : {"", "2026-01-01", "2026-01-01 10:00:00", "2026-02-30T10:00:00",
                          "2026-01-01T24:00:00", "2026-01-01T10:60:00", "2026-1-01T10:00:00",
                          "2026-01-01T10:00:00Z", "abcd-01-01T10:00:00"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(engine::parseLocalDateTime(bad));
  }
}

// The clock's nanoseconds hold 1677 to 2262: every date of that range reads, the second before
// 1970 included (mktime's error value), and none beyond it wraps round to another.
TEST(WallClockTest, ReadsEveryDateTheClockHoldsAndRefusesTheRest) {
  ::setenv("TZ", "UTC0", 1);
  ::tzset();
  const auto before1970 = engine::parseLocalDateTime("1969-12-31T23:59:59");
  ASSERT_TRUE(before1970);
  EXPECT_EQ(before1970->time_since_epoch(), -1s);
  const auto early = engine::parseLocalDateTime("1700-01-01T00:00:00");
  const auto late = engine::parseLocalDateTime("2261-12-31T23:59:59");
  ASSERT_TRUE(early && late);
  EXPECT_EQ(std::chrono::floor<std::chrono::days>(*early).time_since_epoch(), -98615 * 24h);
  EXPECT_GT(*late, *early);
  for (const char* beyond : {"9999-12-31T23:59:59", "1600-01-01T00:00:00", "0000-01-01T00:00:00"})
    EXPECT_FALSE(engine::parseLocalDateTime(beyond)) << beyond;
  // A start at the end of the range stays there as the run goes on.
  engine::Engine engine(engine::EngineOptions{});
  engine.wallClock().setStart(engine::WallClock::Clock::time_point::max() - 1s);
  for (int frame = 0; frame < 120; ++frame) engine.runFrame(engine::kHeadlessFrame);
  EXPECT_EQ(engine.wallClock().now(), engine::WallClock::Clock::time_point::max());
}

TEST(WallClockTest, AStartAdvancesWithTheRunsFrames) {
  const auto start = *engine::parseLocalDateTime("2026-01-01T10:00:00");
  engine::EngineOptions options;
  options.clockStart = start;
  engine::Engine e{options};
  EXPECT_EQ(e.wallClock().now(), start);
  for (int i = 0; i < 120; ++i) e.runFrame(engine::kHeadlessFrame);
  // 120 frames of 1/60 s make 2 s; rounding absorbs differences below half a millisecond.
  EXPECT_EQ(std::chrono::round<std::chrono::milliseconds>(e.wallClock().now() - start), 2s);
  // Set again later: from the new start on.
  e.wallClock().setStart(start - 1h);
  EXPECT_EQ(e.wallClock().now(), start - 1h);
}

TEST(WallClockTest, HeadlessRunsStartAtTheSameMomentAndWindowsFollowTheSystem) {
  engine::Engine a{engine::EngineOptions{}};
  EXPECT_EQ(a.wallClock().now(), *engine::parseLocalDateTime(engine::WallClock::kHeadlessStart));
  engine::EngineOptions windowed;
  windowed.headless = false;
  engine::Engine window{windowed};
  EXPECT_TRUE(window.wallClock().followsSystem());
  // Read before the engine's clock, so that the later reading cannot be smaller.
  const auto before = std::chrono::system_clock::now();
  EXPECT_GE(window.wallClock().now(), before);
}
