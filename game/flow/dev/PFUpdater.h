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
};

}  // namespace game
