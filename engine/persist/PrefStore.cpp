/*
 * Holds preferences in three typed maps and keeps a key in at most one of them. A setter first
 * looks in its own map, asks admit() whether a new or resized entry fits, erases the key from the
 * other maps, stores the value and marks the store dirty. Loading fills the maps through
 * readValues(), and saving turns them back into text through appendValues().
 */
#include "engine/persist/PrefStore.h"

#include <bit>

#include "engine/persist/StoreText.h"

namespace engine {
namespace {

// The pointer leads into the map itself, so it is good only until that entry is erased; null means
// the key is absent.
template <typename T>
const T* find(const PrefStore::Map<T>& map, const std::string& key) {
  auto it = map.find(key);
  return it == map.end() ? nullptr : &it->second;
}

const nlohmann::json& groupOf(const nlohmann::json& root, const char* name) {
  // Static because a reference to it is returned; a local object would be gone by the time the
  // caller iterates.
  static const nlohmann::json empty = nlohmann::json::object();
  auto it = root.find(name);
  if (it == root.end()) return empty;
  if (!it->is_object()) throw StoreFormatError(std::string("\"") + name + "\" is not an object");
  return *it;
}

}  // namespace

PrefStore::PrefStore(std::filesystem::path file, FileSystem* files)
    : StoreFile(std::move(file), "preference file", files) {}

int PrefStore::getInt(const std::string& key, int defaultValue) const {
  const std::int32_t* value = find(ints_, key);
  return value ? *value : defaultValue;
}

float PrefStore::getFloat(const std::string& key, float defaultValue) const {
  const float* value = find(floats_, key);
  return value ? *value : defaultValue;
}

std::string PrefStore::getString(const std::string& key, std::string defaultValue) const {
  const std::string* value = find(strings_, key);
  return value ? *value : defaultValue;
}

// The first match is the whole answer, since a key sits in one map only. Numbers are charged at
// the fixed maximum whatever their value, which is why setInt() and setFloat() can change one in
// place without asking admit() again.
std::size_t PrefStore::bytesOf(const std::string& key) const {
  if (ints_.contains(key) || floats_.contains(key)) return entryBytes(key, kMaxJsonNumberBytes);
  if (const std::string* text = find(strings_, key)) return entryBytes(key, jsonStringSize(*text));
  return 0;
}

// `keep` is the address of one of the maps, passed as void* because their types differ. Null
// matches none of them, so the key is erased everywhere, as deleteKey() needs.
bool PrefStore::eraseFromOtherGroups(const std::string& key, const void* keep) {
  bool erased = false;
  if (keep != &ints_) erased |= ints_.erase(key) > 0;
  if (keep != &floats_) erased |= floats_.erase(key) > 0;
  if (keep != &strings_) erased |= strings_.erase(key) > 0;
  return erased;
}

// A key already of the type changes in place (no allocation, no new size); a new key or one of
// another type must fit the size limits first.
void PrefStore::setInt(const std::string& key, int value) {
  if (auto it = ints_.find(key); it != ints_.end()) {
    if (it->second == value) return;
    it->second = value;
  } else {
    // A refusal returns before anything is erased, so a value of another type under this key
    // survives it.
    if (!admit(key, bytesOf(key), entryBytes(key, kMaxJsonNumberBytes))) return;
    eraseFromOtherGroups(key, &ints_);
    ints_.emplace(key, value);
  }
  markDirty();
}

void PrefStore::setFloat(const std::string& key, float value) {
  if (auto it = floats_.find(key); it != floats_.end()) {
    // With == a stored NaN would never equal itself, and setting it again would mark the store
    // dirty every time.
    if (std::bit_cast<std::uint32_t>(it->second) == std::bit_cast<std::uint32_t>(value)) return;
    it->second = value;
  } else {
    if (!admit(key, bytesOf(key), entryBytes(key, kMaxJsonNumberBytes))) return;
    eraseFromOtherGroups(key, &floats_);
    floats_.emplace(key, value);
  }
  markDirty();
}

void PrefStore::setString(const std::string& key, const std::string& value) {
  auto it = strings_.find(key);
  if (it != strings_.end() && it->second == value) return;
  // Asked even when the key is already a string, because a new text can change the entry's size.
  if (!admit(key, bytesOf(key), entryBytes(key, jsonStringSize(value)))) return;
  if (it != strings_.end()) {
    it->second = value;
  } else {
    eraseFromOtherGroups(key, &strings_);
    strings_.emplace(key, value);
  }
  markDirty();
}

bool PrefStore::hasKey(const std::string& key) const {
  return ints_.contains(key) || floats_.contains(key) || strings_.contains(key);
}

void PrefStore::deleteKey(const std::string& key) {
  // Measured before the erase, after which bytesOf() would give 0. An absent key releases 0 bytes
  // and leaves the store unmarked.
  released(bytesOf(key));
  if (eraseFromOtherGroups(key, nullptr)) markDirty();
}

void PrefStore::deleteAll() {
  if (ints_.empty() && floats_.empty() && strings_.empty()) return;
  released(storedBytes());
  clearValues();
  markDirty();
}

void PrefStore::clearValues() {
  ints_.clear();
  floats_.clear();
  strings_.clear();
}

// The groups are read in a fixed order and each checks the maps filled before it, so a key stored
// under both "ints" and "strings" is caught while reading the strings.
void PrefStore::readValues(const nlohmann::json& root) {
  if (!root.is_object()) throw StoreFormatError("the file is not a JSON object");
  for (const auto& [key, value] : groupOf(root, "ints").items()) {
    const std::int32_t number = int32FromJson(value, "ints." + previewOfText(key));
    // The value is converted before its size is considered, so a malformed one throws whether or
    // not it would be admitted. An entry that is not admitted is skipped without an error.
    if (admitLoaded(entryBytes(key, kMaxJsonNumberBytes))) ints_[key] = number;
  }
  for (const auto& [key, value] : groupOf(root, "floats").items()) {
    if (ints_.contains(key)) throw StoreFormatError("key " + previewOfText(key) + " has two types");
    const float number = floatFromJson(value, "floats." + previewOfText(key));
    if (admitLoaded(entryBytes(key, kMaxJsonNumberBytes))) floats_[key] = number;
  }
  for (const auto& [key, value] : groupOf(root, "strings").items()) {
    if (ints_.contains(key) || floats_.contains(key))
      throw StoreFormatError("key " + previewOfText(key) + " has two types");
    if (!value.is_string())
      throw StoreFormatError("strings." + previewOfText(key) + ": expected a string, got " +
                             previewOf(value));
    const std::string& text = value.get_ref<const std::string&>();
    if (admitLoaded(entryBytes(key, jsonStringSize(text)))) strings_[key] = text;
  }
}

namespace {

// `name` goes out unescaped, so it must be plain text that needs no JSON escaping, while keys are
// escaped. Entries 1 and 2 under a and b in "ints" give "ints":{"a":1,"b":2}, and an empty map
// gives "ints":{}.
template <typename T, typename Append>
void appendGroup(std::string& out, const char* name, const PrefStore::Map<T>& map, Append append) {
  out += '"';
  out += name;
  out += "\":{";
  bool first = true;
  for (const auto& [key, value] : map) {
    if (!first) out += ',';
    first = false;
    appendJsonString(out, key);
    out += ':';
    append(out, value);
  }
  out += '}';
}

}  // namespace

// Writes just the three members and the commas between them, without enclosing braces. The maps
// iterate in key order, so equal contents give the same text whatever order they were set in.
void PrefStore::appendValues(std::string& out) const {
  appendGroup(out, "floats", floats_, appendJsonFloat);
  out += ',';
  appendGroup(out, "ints", ints_, [](std::string& o, std::int32_t v) { appendJsonInt(o, v); });
  out += ',';
  appendGroup(out, "strings", strings_, appendJsonString);
}

}  // namespace engine
