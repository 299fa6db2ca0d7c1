#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <optional>

#include "support/TempDir.h"
#include "engine/persist/SaveFile.h"

namespace engine {
namespace {

using namespace std::chrono_literals;
using Clock = SaveFile::Clock;
using test::TempDir;

// Sets the process's time zone for one test (POSIX TZ rules need no time-zone database).
class ScopedTimeZone {
 public:
  // The old value is copied before setenv(), which may invalidate the pointer getenv() returned.
  // With TZ unset, old_ stays empty, so the destructor can unset it again instead of leaving an
  // empty string.
  explicit ScopedTimeZone(const char* tz) {
    if (const char* old = std::getenv("TZ")) old_ = old;
    ::setenv("TZ", tz, 1);
    ::tzset();
  }
  // The second tzset() makes the C library reread TZ; restoring the variable alone could leave the
  // test's zone cached.
  ~ScopedTimeZone() {
    if (old_)
      ::setenv("TZ", old_->c_str(), 1);
    else
      ::unsetenv("TZ");
    ::tzset();
  }

 private:
  std::optional<std::string> old_;
};

// sys_days counts from the Unix epoch in UTC, so the process's zone has no effect. The cast is
// needed because a clock coarser than a microsecond would not accept the sum implicitly.
Clock::time_point utc(int y, unsigned m, unsigned d, int hh, int mm, int ss, long long us) {
  auto day = std::chrono::sys_days(std::chrono::year(y) / m / d);
  return std::chrono::time_point_cast<Clock::duration>(
      day + std::chrono::hours(hh) + std::chrono::minutes(mm) + std::chrono::seconds(ss) +
      std::chrono::microseconds(us));
}

TEST(SaveFileTest, TypedValuesSurviveARestart) {
  // POSIX offsets count westward, so CET-1 is one hour ahead of UTC. Summer time runs from the
  // last Sunday of March to the last of October, so 10:30 UTC on 1 July is 12:30 at +02:00.
  ScopedTimeZone zone("CET-1CEST,M3.5.0,M10.5.0/3");
  TempDir dir;
  // The 789 ns are finer than what is stored, so .123456789 must come back floored to .123456.
  const Clock::time_point seen = utc(2024, 7, 1, 10, 30, 15, 123456) + 789ns;
  {
    // This instance is destroyed before the second one opens the same path, so the later checks
    // exercise what the file holds.
    SaveFile save(dir / "save.json");
    EXPECT_EQ(save.load(), StoreFile::LoadResult::Missing);
    save.saveInt("i", -3);
    save.saveFloat("f", 0.1f);
    save.saveBool("b", true);
    save.saveString("s", "hello");
    save.saveDateTime("OfflineEarning", seen);
    ASSERT_TRUE(save.flush());
  }
  // Local time with the summer offset, to the microsecond.
  auto file = nlohmann::json::parse(test::readText(dir / "save.json"));
  EXPECT_EQ(file["values"]["OfflineEarning"]["dateTime"], "2024-07-01T12:30:15.123456+02:00");

  SaveFile save(dir / "save.json");
  ASSERT_EQ(save.load(), StoreFile::LoadResult::Loaded);
  EXPECT_EQ(save.loadInt("i"), -3);
  // Compared exactly on purpose: the number in the file needs enough digits to give back the same
  // float.
  EXPECT_EQ(save.loadFloat("f"), 0.1f);
  EXPECT_TRUE(save.loadBool("b"));
  EXPECT_EQ(save.loadString("s"), "hello");
  EXPECT_EQ(save.loadDateTime("OfflineEarning", Clock::time_point{}),
            std::chrono::floor<std::chrono::microseconds>(seen));
  // A default comes back unchanged for a missing key or a key of another type.
  const Clock::time_point now = Clock::now();
  EXPECT_EQ(save.loadDateTime("missing", now), now);
  EXPECT_EQ(save.loadDateTime("s", now), now);
  EXPECT_EQ(save.loadInt("s", 9), 9);
}

TEST(SaveFileTest, DateTimesAreExactAcrossTimeZoneChanges) {
  // One microsecond before midnight UTC: the +01:00 offset must change the date too, and rounding
  // the fraction up would carry into the next day.
  const Clock::time_point winter = utc(2024, 1, 15, 23, 59, 59, 999999);
  std::string text;
  {
    ScopedTimeZone zone("CET-1CEST,M3.5.0,M10.5.0/3");
    text = formatLocalDateTime(winter);
    EXPECT_EQ(text, "2024-01-16T00:59:59.999999+01:00");
  }
  ScopedTimeZone other("XYZ+05:30");  // five and a half hours west of Greenwich
  // Written at +01:00 and read under a zone at -05:30, the text gives the same instant only if
  // parsing uses the offset it carries.
  EXPECT_EQ(parseDateTime(text), winter);
  EXPECT_EQ(formatLocalDateTime(winter), "2024-01-15T18:29:59.999999-05:30");
  EXPECT_EQ(parseDateTime("2024-01-15T23:59:59.999999Z"), winter);
  EXPECT_EQ(parseDateTime("2024-01-15T23:59:59Z"), utc(2024, 1, 15, 23, 59, 59, 0));
  // Before the epoch a fraction still runs forward in time: one second before 1970 plus .5 is half
  // a second before it. A single digit means tenths, hence 500000 microseconds.
  EXPECT_EQ(parseDateTime("1969-12-31T23:59:59.5Z"), utc(1969, 12, 31, 23, 59, 59, 500000));

  // In order: empty, no time, no offset, a day that does not exist, hour 24, a point without
  // digits, an offset without its colon, trailing text, and a one-digit month.
  for (const char* bad :
       {"", "2024-01-15", "2024-01-15T23:59:59", "2024-02-30T00:00:00Z", "2024-01-15T24:00:00Z",
        "2024-01-15T23:59:59.Z", "2024-01-15T23:59:59+0100", "2024-01-15T23:59:59Zjunk",
        "2024-1-15T23:59:59Z"})
    EXPECT_FALSE(parseDateTime(bad).has_value()) << bad;
}

// Whatever moment the clock holds and whatever offset the time zone has (a whole day either way,
// or a local mean time of whole seconds), the text written reads back as the same moment.
TEST(SaveFileTest, EveryMomentTheClockHoldsRoundTripsInEveryTimeZone) {
  const Clock::time_point moments[] = {
      utc(2024, 1, 15, 23, 59, 59, 999999), utc(1969, 12, 31, 23, 59, 59, 0),
      utc(1700, 1, 1, 0, 0, 0, 0),          utc(2262, 1, 1, 0, 0, 0, 0),
      std::chrono::ceil<std::chrono::microseconds>(Clock::time_point::min()) + 24h + 1h,
      std::chrono::floor<std::chrono::microseconds>(Clock::time_point::max()) - 24h - 1h};
  for (const char* tz : {"UTC0", "EAST-24", "WEST+24", "LMT-0:17:30", "ODD+4:59:59"}) {
    ScopedTimeZone zone(tz);
    for (const Clock::time_point moment : moments) {
      const std::string text = formatLocalDateTime(moment);
      SCOPED_TRACE(std::string(tz) + " " + text);
      EXPECT_EQ(parseDateTime(text), std::chrono::floor<std::chrono::microseconds>(moment));
    }
  }
  {
    ScopedTimeZone zone("LMT-0:17:30");
    EXPECT_EQ(formatLocalDateTime(utc(1900, 1, 1, 0, 0, 0, 0)), "1900-01-01T00:17:30.000000+00:17:30");
  }
  // Beyond what the clock holds, or beyond a day's offset: not a stored time.
  for (const char* bad : {"9999-12-31T23:59:59Z", "1600-01-01T00:00:00Z",
                          "2024-01-15T23:59:59+25:00", "2024-01-15T23:59:59+01:00:60"})
    EXPECT_FALSE(parseDateTime(bad).has_value()) << bad;
}

TEST(SaveFileTest, UnchangedValuesDoNotMarkItDirty) {
  TempDir dir;
  SaveFile save(dir / "save.json");
  save.load();
  const Clock::time_point t = utc(2024, 3, 1, 8, 0, 0, 42);
  save.saveDateTime("t", t);
  save.saveBool("b", false);
  ASSERT_TRUE(save.flush());
  save.saveDateTime("t", t + 500ns);  // the same microsecond
  save.saveBool("b", false);
  EXPECT_FALSE(save.dirty());
  save.saveInt("b", 0);  // another type replaces the value
  EXPECT_TRUE(save.dirty());
  // An int under "b" is not a bool, so the default true is returned; a leftover false would make
  // this comparison true and fail the test.
  EXPECT_FALSE(save.loadBool("b", true) == false);
  save.tick(0.0);
  save.saveInt("b", 1);
  // The change to 1 stays pending here and is written by tick(1.0), which makes the third write.
  save.tick(0.5);
  EXPECT_EQ(save.writeCount(), 2u);  // the flush, then the first tick; 0.5 s is too soon
  save.tick(1.0);
  EXPECT_EQ(save.writeCount(), 3u);
}

TEST(SaveFileTest, CorruptFilesAreSetAsideWithTheEvidenceKept) {
  // The short entries fail at successive depths: not JSON, "values" not an object, an entry not an
  // object, no type, two types, an unknown type, a value of the wrong kind, an int above
  // 2147483647, and an unreadable date.
  const std::vector<std::string> corrupt = {
      "nonsense",
      "{\"values\": []}",
      "{\"values\": {\"a\": 3}}",
      "{\"values\": {\"a\": {}}}",
      "{\"values\": {\"a\": {\"int\": 1, \"bool\": true}}}",
      "{\"values\": {\"a\": {\"decimal\": 1}}}",
      "{\"values\": {\"a\": {\"bool\": 1}}}",
      "{\"values\": {\"a\": {\"int\": 3000000000}}}",
      "{\"values\": {\"a\": {\"dateTime\": \"yesterday\"}}}",
      // Deep enough to overflow a recursive walk, and a value far too long for a message.
      "{\"values\": {\"a\": {\"int\": " + std::string(50000, '[') + std::string(50000, ']') + "}}}",
      "{\"values\": {\"a\": {\"string\": [\"" + std::string(300'000, 'x') + "\"]}}}",
  };
  for (const std::string& text : corrupt) {
    SCOPED_TRACE(text.substr(0, 80));
    // A new directory for each text, so that the set-aside copy is named corrupt-1 every time.
    TempDir dir;
    test::writeText(dir / "save.json", text);
    SaveFile save(dir / "save.json");
    testing::internal::CaptureStderr();
    EXPECT_EQ(save.load(), StoreFile::LoadResult::SetAside);
    std::string message = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
    // The allowance covers the path appearing twice; the rest must stay under 400 bytes even when
    // the bad value has 300,000.
    EXPECT_LT(message.size(), 400 + 2 * (dir / "save.json").string().size()) << message;
    EXPECT_EQ(test::readText(dir / "save.json.corrupt-1"), text);
    EXPECT_FALSE(save.has("a"));
    const Clock::time_point now = Clock::now();
    EXPECT_EQ(save.loadDateTime("a", now), now);
  }
}

}  // namespace
}  // namespace engine
