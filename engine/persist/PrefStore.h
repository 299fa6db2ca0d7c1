#pragma once
// The preference store: text keys to 32-bit ints, 32-bit floats and strings, kept in memory and
// saved to one JSON file under the data directory (see StoreFile.h for when it is written and
// what happens to a bad file).
//
// A key has one type at a time: setting it with another type replaces the old value, and reading
// it as another type gives the default (as the usual engine pref stores do). Setting a value
// equal to the stored one changes nothing and causes no write (floats compare by bits, so
// 0.0 vs -0.0 and NaN payloads count as changes and round-trip exactly).
//
// File format, which is also what toJson() returns (the driver's `prefs` prints its three groups):
//   {"ints": {"key": 3}, "floats": {"key": 0.10000000149011612}, "strings": {"key": "text"},
//    "version": 1}
// Floats are numbers that read back to the identical float; NaN and the infinities, which JSON
// has no number for, are the strings "NaN", "Infinity" and "-Infinity". A missing group is read
// as empty; a value of the wrong type or range makes the file corrupt.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "engine/persist/StoreFile.h"

namespace engine {

class PrefStore : public StoreFile {
 public:
  template <typename T>
  using Map = std::map<std::string, T, std::less<>>;

  // Nothing is read until load(). Writes go through `files` (the engine's), or a FileSystem of
  // the store's own.
  explicit PrefStore(std::filesystem::path file, FileSystem* files = nullptr);

  int getInt(const std::string& key, int defaultValue = 0) const;
  float getFloat(const std::string& key, float defaultValue = 0.0f) const;
  std::string getString(const std::string& key, std::string defaultValue = "") const;

  void setInt(const std::string& key, int value);
  void setFloat(const std::string& key, float value);
  void setString(const std::string& key, const std::string& value);

  bool hasKey(const std::string& key) const;
  void deleteKey(const std::string& key);
  void deleteAll();

  const Map<std::int32_t>& ints() const { return ints_; }
  const Map<float>& floats() const { return floats_; }
  const Map<std::string>& strings() const { return strings_; }

  nlohmann::json toJson() const { return document(); }

 private:
  void clearValues() override;
  void readValues(const nlohmann::json& root) override;
  void appendValues(std::string& out) const override;

  // The bytes `key`'s entry takes now, 0 when it is not stored.
  std::size_t bytesOf(const std::string& key) const;

  // Removes `key` from the groups other than `keep`; true when it was in one.
  bool eraseFromOtherGroups(const std::string& key, const void* keep);

  Map<std::int32_t> ints_;
  Map<float> floats_;
  Map<std::string> strings_;
};

}  // namespace engine
