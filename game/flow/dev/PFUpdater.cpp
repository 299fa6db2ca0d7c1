/*
 * Moves one value between the preference store and a set of fields kept for each type; the chosen
 * type decides which key and which fields take part. The typed entry points put the key in place
 * first, then go through the plain Get or Set, and answer with text built from what was last read.
 */
#include "game/flow/dev/PFUpdater.h"

#include "engine/core/Engine.h"
#include "engine/persist/PrefStore.h"
#include "game/flow/dev/NumberText.h"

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
  // Shown prints the "get" fields, so without this read the panel would still show the value from
  // before the write.
  Get();
}

bool PFUpdater::TakeKey(const std::string& key) {
  if (key.empty()) return false;
  stringKey = intKey = floatKey = key;
  return true;
}

std::string PFUpdater::GetTyped(const std::string& key) {
  if (!TakeKey(key)) return "Type a key first.";
  Get();
  return Shown();
}

// A value that does not read as the chosen type is refused: nothing is written.
std::string PFUpdater::SetTyped(const std::string& key, const std::string& value) {
  // The key is taken before the value is checked, so it stays in place even when the value is then
  // refused.
  if (!TakeKey(key)) return "Type a key first.";
  switch (prefsValueType) {
    case PrefsValueType::String:
      stringValue = value;
      break;
    case PrefsValueType::Float:
      // Text that does not parse leaves through the return below, before Set can run: "1.5" is
      // stored as a Float but refused as an Int.
      if (auto f = parseDecimal(value)) {
        floatValue = *f;
        break;
      }
      return "\"" + value + "\" is not a number.";
    case PrefsValueType::Int:
      if (auto n = parseWholeNumber(value)) {
        intValue = *n;
        break;
      }
      return "\"" + value + "\" is not a whole number.";
  }
  Set();
  return Shown();
}

std::string PFUpdater::Shown() const {
  switch (prefsValueType) {
    case PrefsValueType::String:
      return "String  " + stringKey + " = \"" + stringGet + "\"";
    case PrefsValueType::Float:
      return "Float  " + floatKey + " = " + invariantNumber(getFloat);
    case PrefsValueType::Int:
      break;
  }
  // Standing after the switch, the Int answer gives every path a return value.
  return "Int  " + intKey + " = " + std::to_string(getInt);
}

}  // namespace game
