#pragma once
// The save file: typed values by text key (int, float, bool, string and a local date-time), in a
// file of its own under the data directory, written like the preference store (see StoreFile.h:
// in memory, atomic rewrites, at most about once a second from tick(), bad files moved aside).
//
// As in the preference store a key has one type at a time: saving it with another type replaces
// it, loading it as another type gives the default, and saving an equal value changes nothing.
//
// File format: {"values": {"key": {"<type>": value}}, "version": 1} with <type> one of
//   "int" (a 32-bit integer), "float" (encoded as in the preference store), "bool",
//   "string", "dateTime" (text, see below).
// Date-times are kept to the microsecond (a time point is truncated toward the past on save) and
// written as ISO-8601 local time with microseconds and the UTC offset in force then, e.g.
// "2024-05-01T13:45:12.123456+02:00": readable as the player's local time, and exact on load
// whatever time zone or daylight-saving change lies between.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/persist/StoreFile.h"

namespace engine {

class SaveFile : public StoreFile {
 public:
  using Clock = std::chrono::system_clock;
  using DateTime = std::chrono::sys_time<std::chrono::microseconds>;
  using Value = std::variant<std::int32_t, float, bool, std::string, DateTime>;

  // Nothing is read until load(). Writes go through `files` (the engine's), or a FileSystem of
  // the store's own.
  explicit SaveFile(std::filesystem::path file, FileSystem* files = nullptr);

  bool has(const std::string& key) const;
  void deleteKey(const std::string& key);
  void deleteAll();

  void saveInt(const std::string& key, int value);
  void saveFloat(const std::string& key, float value);
  void saveBool(const std::string& key, bool value);
  void saveString(const std::string& key, const std::string& value);
  void saveDateTime(const std::string& key, Clock::time_point value);

  int loadInt(const std::string& key, int defaultValue = 0) const;
  float loadFloat(const std::string& key, float defaultValue = 0.0f) const;
  bool loadBool(const std::string& key, bool defaultValue = false) const;
  std::string loadString(const std::string& key, std::string defaultValue = "") const;
  // The stored time (to the microsecond), or `defaultValue` unchanged.
  Clock::time_point loadDateTime(const std::string& key, Clock::time_point defaultValue) const;

  const std::map<std::string, Value, std::less<>>& values() const { return values_; }

 private:
  template <typename T>
  void store(const std::string& key, T value);
  template <typename T>
  const T* find(const std::string& key) const;

  void clearValues() override;
  void readValues(const nlohmann::json& root) override;
  // One entry of the file's "values"; kept when it fits the size limits.
  void decode(const std::string& key, const nlohmann::json& entry, const std::string& where);
  void appendValues(std::string& out) const override;
  static std::size_t valueBytes(const Value& value);

  std::map<std::string, Value, std::less<>> values_;
};

// "YYYY-MM-DDTHH:MM:SS.ffffff+HH:MM" in the process's local time zone (TZ), truncated to the
// microsecond; an offset of whole seconds (an old local mean time) is written "+HH:MM:SS".
std::string formatLocalDateTime(SaveFile::Clock::time_point time);
// The same text appended to `out` (allocating nothing once `out` has room).
void appendLocalDateTime(std::string& out, SaveFile::Clock::time_point time);
// Reads the form above; the fraction may have 0 to 9 digits (beyond microseconds truncated) and
// the offset may be "Z" and reaches up to ±24:59:59. Empty when the text is not such a date-time
// or names a moment the clock cannot hold.
std::optional<SaveFile::Clock::time_point> parseDateTime(std::string_view text);

}  // namespace engine
