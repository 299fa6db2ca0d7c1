/*
 * Moves one value per call between the fields and the preference store. prefsValueType picks the
 * key and the fields that take part, and the other two types' fields stay as they are.
 */
#include "game/flow/dev/PFUpdater.h"

#include "engine/core/Engine.h"
#include "engine/persist/PrefStore.h"

namespace game {

void PFUpdater::Get() {
  engine::PrefStore& prefs = engine().prefs();
  switch (prefsValueType) {
    case PrefsValueType::String:
      stringGet = prefs.getString(stringKey);
      break;
    case PrefsValueType::Float:
      getFloat = prefs.getFloat(floatKey);
      break;
    case PrefsValueType::Int:
      getInt = prefs.getInt(intKey);
      break;
  }
}

void PFUpdater::Set() {
  engine::PrefStore& prefs = engine().prefs();
  switch (prefsValueType) {
    case PrefsValueType::String:
      prefs.setString(stringKey, stringValue);
      break;
    case PrefsValueType::Float:
      prefs.setFloat(floatKey, floatValue);
      break;
    case PrefsValueType::Int:
      prefs.setInt(intKey, intValue);
      break;
  }
  // Reading back makes the "get" field show what the store now returns.
  Get();
}

}  // namespace game
