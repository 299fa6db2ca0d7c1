#include "engine/core/WallClock.h"

#include <charconv>
#include <ctime>

#include "engine/core/Time.h"

namespace engine {

void WallClock::setStart(Clock::time_point start) {
  start_ = start;
  startRealSeconds_ = toSeconds(time_.realTicks());
}

WallClock::Clock::time_point WallClock::now() const {
  if (!start_) return Clock::now();
  const auto elapsed = std::chrono::duration<double>(toSeconds(time_.realTicks()) - startRealSeconds_);
  // A start near the end of what the clock holds stays at that end instead of wrapping round.
  using Seconds = std::chrono::duration<double>;
  const double room = Seconds(Clock::time_point::max().time_since_epoch()).count() -
                      Seconds(start_->time_since_epoch()).count();
  if (elapsed.count() >= room) return Clock::time_point::max();
  return *start_ + std::chrono::duration_cast<Clock::duration>(elapsed);
}

std::optional<WallClock::Clock::time_point> parseLocalDateTime(std::string_view text) {
  // Exactly 19 characters, digits where the form has them.
  constexpr std::string_view form = "dddd-dd-ddTdd:dd:dd";
  if (text.size() != form.size()) return std::nullopt;
  for (size_t i = 0; i < form.size(); ++i)
    if (form[i] == 'd' ? (text[i] < '0' || text[i] > '9') : text[i] != form[i]) return std::nullopt;
  auto number = [&](size_t at, size_t digits) {
    int value = 0;
    std::from_chars(text.data() + at, text.data() + at + digits, value);
    return value;
  };
  std::tm local{};
  local.tm_year = number(0, 4) - 1900;
  local.tm_mon = number(5, 2) - 1;
  local.tm_mday = number(8, 2);
  local.tm_hour = number(11, 2);
  local.tm_min = number(14, 2);
  local.tm_sec = number(17, 2);
  local.tm_isdst = -1;  // whatever is in force on that day
  local.tm_wday = -1;   // left alone by a mktime that fails: -1 is also a valid time (1969)
  const std::tm asked = local;
  const std::time_t t = std::mktime(&local);
  if (t == std::time_t(-1) && local.tm_wday == -1) return std::nullopt;
  // mktime normalises out-of-range fields (31 February, 25 o'clock) and moves an hour that a
  // daylight-saving change skips: none of those are moments of that day.
  if (local.tm_year != asked.tm_year || local.tm_mon != asked.tm_mon ||
      local.tm_mday != asked.tm_mday || local.tm_hour != asked.tm_hour ||
      local.tm_min != asked.tm_min ||
      local.tm_sec != asked.tm_sec)
    return std::nullopt;
  if (!representable(t)) return std::nullopt;
  return WallClock::Clock::from_time_t(t);
}

bool representable(std::time_t moment) {
  using Whole = std::chrono::seconds;
  // Ceiling at the bottom: the lowest whole second must itself be inside the range.
  const auto lowest = std::chrono::ceil<Whole>(WallClock::Clock::time_point::min());
  const auto highest = std::chrono::floor<Whole>(WallClock::Clock::time_point::max());
  return moment >= lowest.time_since_epoch().count() &&
         moment <= highest.time_since_epoch().count();
}

}  // namespace engine
