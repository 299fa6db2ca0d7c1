#pragma once
// Reads and writes any key of the preference store, for tuning on a device. It writes whatever
// it is given: a key the game uses changes for the game as well.
#include <string>

#include "engine/core/Component.h"

namespace game {

enum class PrefsValueType { String = 0, Float = 1, Int = 2 };

class PFUpdater : public engine::Component {
 public:
  PrefsValueType prefsValueType = PrefsValueType::String;
  std::string stringKey, stringValue, stringGet;
  std::string intKey;
  int intValue = 0, getInt = 0;
  std::string floatKey;
  float floatValue = 0.0f, getFloat = 0.0f;

  // Reads the chosen type's key into its "get" field (empty or 0 when missing).
  void Get();
  // Stores the chosen type's value under its key, then reads it back. No flush: the store
  // writes its file on its own schedule.
  void Set();

  // The developer panel's Get and Set buttons, on what was typed: `key` becomes every type's key,
  // then the chosen type's value is read, or `value` is read as the chosen type and stored. Each
  // returns what the panel shows: the value read back (see Shown), or why nothing was done (no
  // key; a value that is not a number, or not a whole number, for those types).
  std::string GetTyped(const std::string& key);
  std::string SetTyped(const std::string& key, const std::string& value);
  // What was read last, as "Int  Level = 2".
  std::string Shown() const;

 private:
  bool TakeKey(const std::string& key);
};

}  // namespace game
