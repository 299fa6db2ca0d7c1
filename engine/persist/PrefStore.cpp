#include "engine/persist/PrefStore.h"

#include <bit>

namespace engine {
namespace {

template <typename T>
const T* find(const PrefStore::Map<T>& map, const std::string& key) {
  auto it = map.find(key);
  return it == map.end() ? nullptr : &it->second;
}

const nlohmann::json& groupOf(const nlohmann::json& root, const char* name) {
  static const nlohmann::json empty = nlohmann::json::object();
  auto it = root.find(name);
  if (it == root.end()) return empty;
  if (!it->is_object()) throw StoreFormatError(std::string("\"") + name + "\" is not an object");
  return *it;
}

}  // namespace

PrefStore::PrefStore(std::filesystem::path file) : StoreFile(std::move(file), "preference file") {}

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

bool PrefStore::eraseFromOtherGroups(const std::string& key, const void* keep) {
  bool erased = false;
  if (keep != &ints_) erased |= ints_.erase(key) > 0;
  if (keep != &floats_) erased |= floats_.erase(key) > 0;
  if (keep != &strings_) erased |= strings_.erase(key) > 0;
  return erased;
}

void PrefStore::setInt(const std::string& key, int value) {
  bool changed = eraseFromOtherGroups(key, &ints_);
  auto [it, inserted] = ints_.try_emplace(key, value);
  if (inserted || it->second != value) {
    it->second = value;
    changed = true;
  }
  if (changed) markDirty();
}

void PrefStore::setFloat(const std::string& key, float value) {
  bool changed = eraseFromOtherGroups(key, &floats_);
  auto [it, inserted] = floats_.try_emplace(key, value);
  if (inserted || std::bit_cast<std::uint32_t>(it->second) != std::bit_cast<std::uint32_t>(value)) {
    it->second = value;
    changed = true;
  }
  if (changed) markDirty();
}

void PrefStore::setString(const std::string& key, const std::string& value) {
  bool changed = eraseFromOtherGroups(key, &strings_);
  auto [it, inserted] = strings_.try_emplace(key, value);
  if (inserted || it->second != value) {
    it->second = value;
    changed = true;
  }
  if (changed) markDirty();
}

bool PrefStore::hasKey(const std::string& key) const {
  return ints_.contains(key) || floats_.contains(key) || strings_.contains(key);
}

void PrefStore::deleteKey(const std::string& key) {
  if (eraseFromOtherGroups(key, nullptr)) markDirty();
}

void PrefStore::deleteAll() {
  if (ints_.empty() && floats_.empty() && strings_.empty()) return;
  clearValues();
  markDirty();
}

void PrefStore::clearValues() {
  ints_.clear();
  floats_.clear();
  strings_.clear();
}

void PrefStore::readValues(const nlohmann::json& root) {
  if (!root.is_object()) throw StoreFormatError("the file is not a JSON object");
  for (const auto& [key, value] : groupOf(root, "ints").items())
    ints_[key] = int32FromJson(value, "ints." + previewOfText(key));
  for (const auto& [key, value] : groupOf(root, "floats").items()) {
    if (ints_.contains(key)) throw StoreFormatError("key " + previewOfText(key) + " has two types");
    floats_[key] = floatFromJson(value, "floats." + previewOfText(key));
  }
  for (const auto& [key, value] : groupOf(root, "strings").items()) {
    if (ints_.contains(key) || floats_.contains(key))
      throw StoreFormatError("key " + previewOfText(key) + " has two types");
    if (!value.is_string())
      throw StoreFormatError("strings." + previewOfText(key) + ": expected a string, got " +
                             previewOf(value));
    strings_[key] = value.get<std::string>();
  }
}

nlohmann::json PrefStore::valuesToJson() const {
  nlohmann::json ints = nlohmann::json::object();
  for (const auto& [key, value] : ints_) ints[key] = value;
  nlohmann::json floats = nlohmann::json::object();
  for (const auto& [key, value] : floats_) floats[key] = floatToJson(value);
  nlohmann::json strings = nlohmann::json::object();
  for (const auto& [key, value] : strings_) strings[key] = value;
  return {
      {"ints", std::move(ints)}, {"floats", std::move(floats)}, {"strings", std::move(strings)}};
}

}  // namespace engine
