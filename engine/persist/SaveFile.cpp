/*
 * Keeps typed values in an ordered map and turns them into, and back from, the JSON text that the
 * base class writes and reads. The save calls go through store(), which compares, asks admit() for
 * room, changes the map and marks the store dirty; the load calls go through find(), which yields
 * a value when the type matches. The base's byte total has to follow the map, so storing, decoding
 * and deleting report sizes to it, while clearValues() leaves that to load(). Date-times pass
 * through the text functions here in both directions.
 */
#include "engine/persist/SaveFile.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdio>
#include <ctime>

#include "engine/persist/StoreText.h"

namespace engine {
namespace {

using std::chrono::microseconds;

// Same bits, so NaN equals itself and 0.0 differs from -0.0, as everywhere in the stores.
bool sameValue(const SaveFile::Value& a, const SaveFile::Value& b) {
  // std::get below throws on another alternative, so the types are compared first; an int 1 and a
  // bool true count as different.
  if (a.index() != b.index()) return false;
  if (const float* fa = std::get_if<float>(&a))
    return std::bit_cast<std::uint32_t>(*fa) == std::bit_cast<std::uint32_t>(std::get<float>(b));
  return a == b;
}

// Reads exactly `digits` decimal digits at `pos`, advancing it.
bool readNumber(std::string_view text, std::size_t& pos, std::size_t digits, int& out) {
  if (pos + digits > text.size()) return false;
  const char* first = text.data() + pos;
  auto [end, ec] = std::from_chars(first, first + digits, out);
  // from_chars stops at the first character that does not fit, so "7:" read as two digits is
  // caught by where it ended. On failure `pos` stays put.
  if (ec != std::errc() || end != first + digits) return false;
  pos += digits;
  return true;
}

// A mismatch leaves `pos` alone, which lets parseDateTime() try 'Z', '+' and '-' in turn at one
// place.
bool readChar(std::string_view text, std::size_t& pos, char c) {
  if (pos >= text.size() || text[pos] != c) return false;
  ++pos;
  return true;
}

}  // namespace

void appendLocalDateTime(std::string& out, SaveFile::Clock::time_point time) {
  // Both floors round toward the past, so the fraction is not negative before 1970 either: a
  // quarter second before it becomes second -1 plus 750000 microseconds.
  auto exact = std::chrono::floor<microseconds>(time);
  auto whole = std::chrono::floor<std::chrono::seconds>(exact);
  auto micros = static_cast<long>((exact - whole).count());
  std::time_t t = static_cast<std::time_t>(whole.time_since_epoch().count());
  std::tm local{};
  localtime_r(&t, &local);
  // Seconds east of UTC. The sign is split off so that the divisions below work on a positive
  // number: -12600 gives '-', 3 hours and 30 minutes.
  long offset = local.tm_gmtoff;
  const char sign = offset < 0 ? '-' : '+';
  if (offset < 0) offset = -offset;
  char buffer[160];  // room for every field at its widest, so nothing can be cut
  int length =
      std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d.%06ld%c%02ld:%02ld",
                    local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                    local.tm_min, local.tm_sec, micros, sign, offset / 3600, offset / 60 % 60);
  // Old local mean times are offsets of whole seconds: written in full, or the time read back
  // would be off by them.
  if (length > 0 && offset % 60 != 0 && static_cast<std::size_t>(length) + 3 < sizeof buffer)
    length += std::snprintf(buffer + length, sizeof buffer - length, ":%02ld", offset % 60);
  // snprintf returns the length the full text needs, not what it wrote, so the clamp keeps
  // append() inside the buffer.
  if (length > 0) out.append(buffer, std::min(static_cast<std::size_t>(length), sizeof buffer - 1));
}

std::string formatLocalDateTime(SaveFile::Clock::time_point time) {
  std::string text;
  appendLocalDateTime(text, time);
  return text;
}

// Reads left to right with one shared `pos`: each helper advances it past what it accepted, and
// the first mismatch ends the parse.
std::optional<SaveFile::Clock::time_point> parseDateTime(std::string_view text) {
  std::size_t pos = 0;
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  if (!readNumber(text, pos, 4, year) || !readChar(text, pos, '-') ||
      !readNumber(text, pos, 2, month) || !readChar(text, pos, '-') ||
      !readNumber(text, pos, 2, day) || !readChar(text, pos, 'T') ||
      !readNumber(text, pos, 2, hour) || !readChar(text, pos, ':') ||
      !readNumber(text, pos, 2, minute) || !readChar(text, pos, ':') ||
      !readNumber(text, pos, 2, second))
    return std::nullopt;
  long long micros = 0;
  if (readChar(text, pos, '.')) {
    int digits = 0;
    // The weight of the first digit, a tenth of a second, in microseconds: ".5" gives 500000.
    // After six digits it has been divided down to 0, so ".123456789" gives 123456.
    long long scale = 100000;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
      if (++digits > 9) return std::nullopt;
      micros += (text[pos] - '0') * scale;
      scale /= 10;
      ++pos;
    }
    if (digits == 0) return std::nullopt;
  }
  // Stays 0 for "Z".
  int offsetSeconds = 0;
  if (!readChar(text, pos, 'Z')) {
    int sign = 0;
    if (readChar(text, pos, '+'))
      sign = 1;
    else if (readChar(text, pos, '-'))
      sign = -1;
    else
      return std::nullopt;
    int offsetHours = 0, offsetMins = 0, offsetSecs = 0;
    if (!readNumber(text, pos, 2, offsetHours) || !readChar(text, pos, ':') ||
        !readNumber(text, pos, 2, offsetMins))
      return std::nullopt;
    if (readChar(text, pos, ':') && !readNumber(text, pos, 2, offsetSecs)) return std::nullopt;
    // Time zones reach up to a day either side (POSIX allows 24:59:59, as written here).
    if (offsetHours > 24 || offsetMins > 59 || offsetSecs > 59) return std::nullopt;
    // The sign covers the whole sum, so "-03:30" is -12600 seconds and not three hours back and
    // thirty minutes forward.
    offsetSeconds = sign * (offsetHours * 3600 + offsetMins * 60 + offsetSecs);
  }
  // Text left over after the offset makes the whole date-time invalid.
  if (pos != text.size()) return std::nullopt;

  std::chrono::year_month_day date{std::chrono::year(year),
                                   std::chrono::month(static_cast<unsigned>(month)),
                                   std::chrono::day(static_cast<unsigned>(day))};
  // ok() refuses days the calendar lacks, such as 30 February; a leap second written as 60 is
  // refused too.
  if (!date.ok() || hour > 23 || minute > 59 || second > 59) return std::nullopt;
  auto local = std::chrono::sys_days(date) + std::chrono::hours(hour) +
               std::chrono::minutes(minute) + std::chrono::seconds(second) + microseconds(micros);
  // Local time is UTC plus the offset, so 13:45:12+02:00 becomes 11:45:12. The value stays in
  // microseconds until the range check has passed, because converting to a finer clock first could
  // overflow.
  auto utc = local - std::chrono::seconds(offsetSeconds);
  // The clock holds some 292 years either side of 1970; a time beyond cannot be a stored one.
  if (utc < std::chrono::time_point_cast<microseconds>(SaveFile::Clock::time_point::min()) ||
      utc > std::chrono::time_point_cast<microseconds>(SaveFile::Clock::time_point::max()))
    return std::nullopt;
  return std::chrono::time_point_cast<SaveFile::Clock::duration>(utc);
}

SaveFile::SaveFile(std::filesystem::path file, FileSystem* files)
    : StoreFile(std::move(file), "save file", files) {}

// Apart from strings, a value is counted by its type and not by its actual digits. The count for a
// stored value must be the same when it is replaced or deleted, or the base's running total drifts
// from the map.
std::size_t SaveFile::valueBytes(const Value& value) {
  // The type's wrapper, {"dateTime":...} at its longest, and the value's text.
  constexpr std::size_t kWrapper = 14;
  // 26 characters up to the microseconds, 9 for an offset with seconds such as +00:53:28, and the
  // two quotes.
  constexpr std::size_t kDateTime = 37;
  if (const std::string* text = std::get_if<std::string>(&value))
    return kWrapper + jsonStringSize(*text);
  return kWrapper + (std::holds_alternative<DateTime>(value) ? kDateTime : kMaxJsonNumberBytes);
}

template <typename T>
void SaveFile::store(const std::string& key, T value) {
  // The alternative is named by T, so no conversion can pick another type for the value.
  Value incoming{std::in_place_type<T>, std::move(value)};
  auto it = values_.find(key);
  if (it != values_.end() && sameValue(it->second, incoming)) return;
  const std::size_t oldBytes = it != values_.end() ? entryBytes(key, valueBytes(it->second)) : 0;
  // admit() moves the byte total when it agrees, so the map must change right after it. When it
  // refuses, the old value stays and nothing is marked for writing.
  if (!admit(key, oldBytes, entryBytes(key, valueBytes(incoming)))) return;
  // In place for a stored key, so that the periodic rewrite of a time allocates nothing.
  if (it != values_.end())
    it->second = std::move(incoming);
  else
    values_.emplace(key, std::move(incoming));
  markDirty();
}

// Null for a missing key and for one stored with another type, which is how the load calls come to
// give their default. The pointer lasts until the entry is replaced or erased.
template <typename T>
const T* SaveFile::find(const std::string& key) const {
  auto it = values_.find(key);
  return it == values_.end() ? nullptr : std::get_if<T>(&it->second);
}

bool SaveFile::has(const std::string& key) const { return values_.contains(key); }

void SaveFile::deleteKey(const std::string& key) {
  auto it = values_.find(key);
  if (it == values_.end()) return;
  // The size is worked out while the entry still exists; erase() ends the iterator.
  released(entryBytes(key, valueBytes(it->second)));
  values_.erase(it);
  markDirty();
}

void SaveFile::deleteAll() {
  if (values_.empty()) return;
  released(storedBytes());
  values_.clear();
  markDirty();
}

void SaveFile::saveInt(const std::string& key, int value) { store<std::int32_t>(key, value); }
void SaveFile::saveFloat(const std::string& key, float value) { store<float>(key, value); }
void SaveFile::saveBool(const std::string& key, bool value) { store<bool>(key, value); }
void SaveFile::saveString(const std::string& key, const std::string& value) {
  store<std::string>(key, value);
}
void SaveFile::saveDateTime(const std::string& key, Clock::time_point value) {
  // Cut to the stored precision before store() compares, so two times within the same microsecond
  // are equal and cause no write.
  store<DateTime>(key, std::chrono::floor<microseconds>(value));
}

int SaveFile::loadInt(const std::string& key, int defaultValue) const {
  const std::int32_t* v = find<std::int32_t>(key);
  return v ? *v : defaultValue;
}
float SaveFile::loadFloat(const std::string& key, float defaultValue) const {
  const float* v = find<float>(key);
  return v ? *v : defaultValue;
}
bool SaveFile::loadBool(const std::string& key, bool defaultValue) const {
  const bool* v = find<bool>(key);
  return v ? *v : defaultValue;
}
std::string SaveFile::loadString(const std::string& key, std::string defaultValue) const {
  const std::string* v = find<std::string>(key);
  return v ? *v : defaultValue;
}
SaveFile::Clock::time_point SaveFile::loadDateTime(const std::string& key,
                                                   Clock::time_point defaultValue) const {
  const DateTime* v = find<DateTime>(key);
  return v ? std::chrono::time_point_cast<Clock::duration>(*v) : defaultValue;
}

// The byte total is not touched here; load() sets it to 0 beside its calls.
void SaveFile::clearValues() { values_.clear(); }

// A StoreFormatError may leave earlier entries in the map; load() catches it, clears them and sets
// the file aside, so one malformed entry rejects the file.
void SaveFile::readValues(const nlohmann::json& root) {
  if (!root.is_object()) throw StoreFormatError("the file is not a JSON object");
  auto group = root.find("values");
  // No group reads as an empty store, not as an error.
  if (group == root.end()) return;
  if (!group->is_object()) throw StoreFormatError("\"values\" is not an object");
  for (const auto& [key, entry] : group->items()) {
    const std::string where = "values." + previewOfText(key);
    decode(key, entry, where);
  }
}

void SaveFile::decode(const std::string& key, const nlohmann::json& entry,
                      const std::string& where) {
  Value decoded;
  // With exactly one member, begin() below is the type and its value; both {} and
  // {"int":1,"bool":true} are refused.
  if (!entry.is_object() || entry.size() != 1)
    throw StoreFormatError(where + ": expected {\"<type>\": value}, got " + previewOf(entry));
  // The iterator, not items(): items() yields proxies whose key dies with the proxy.
  const auto member = entry.begin();
  const std::string& type = member.key();
  const nlohmann::json& value = member.value();
  if (type == "int") {
    // Throws for anything but a whole number in range: 2147483648 fails, and so does 3.0, which
    // JSON parsing keeps as a floating-point number.
    decoded.emplace<std::int32_t>(int32FromJson(value, where));
  } else if (type == "float") {
    decoded.emplace<float>(floatFromJson(value, where));
  } else if (type == "bool") {
    if (!value.is_boolean())
      throw StoreFormatError(where + ": expected true or false, got " + previewOf(value));
    decoded.emplace<bool>(value.get<bool>());
  } else if (type == "string") {
    if (!value.is_string())
      throw StoreFormatError(where + ": expected a string, got " + previewOf(value));
    decoded.emplace<std::string>(value.get_ref<const std::string&>());
  } else if (type == "dateTime") {
    // Stays empty for a value that is not a string as well as for text that does not parse, so
    // both end in the same error.
    std::optional<Clock::time_point> time;
    if (value.is_string()) time = parseDateTime(value.get_ref<const std::string&>());
    if (!time)
      throw StoreFormatError(where + ": expected a date-time text, got " + previewOf(value));
    decoded.emplace<DateTime>(std::chrono::floor<microseconds>(*time));
  } else {
    throw StoreFormatError(where + ": unknown type " + previewOfText(type));
  }
  // An entry over the limits is skipped without an error and the rest still load; admitLoaded()
  // counts it, and load() then marks the store for rewriting.
  if (admitLoaded(entryBytes(key, valueBytes(decoded)))) values_.emplace(key, std::move(decoded));
}

// Appends one member without the enclosing braces, which render() adds together with the version.
// The map's order keeps the keys sorted in the file.
void SaveFile::appendValues(std::string& out) const {
  out += "\"values\":{";
  bool first = true;
  for (const auto& [key, value] : values_) {
    if (!first) out += ',';
    first = false;
    appendJsonString(out, key);
    out += ":{";
    // The type names written here must match those decode() accepts, or the next load would reject
    // the file.
    std::visit(
        [&out](const auto& v) {
          using T = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<T, std::int32_t>) {
            out += "\"int\":";
            appendJsonInt(out, v);
          } else if constexpr (std::is_same_v<T, float>) {
            out += "\"float\":";
            appendJsonFloat(out, v);
          } else if constexpr (std::is_same_v<T, bool>) {
            out += v ? "\"bool\":true" : "\"bool\":false";
          } else if constexpr (std::is_same_v<T, std::string>) {
            out += "\"string\":";
            appendJsonString(out, v);
          } else {
            // DateTime is the one alternative left. Its text is digits and plain punctuation, so
            // it goes between quotes without escaping; the offset is the local one for that
            // moment, in the time zone in force when the file is written.
            out += "\"dateTime\":\"";
            appendLocalDateTime(out, std::chrono::time_point_cast<Clock::duration>(v));
            out += '"';
          }
        },
        value);
    out += '}';
  }
  out += '}';
}

}  // namespace engine
