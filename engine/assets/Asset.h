#pragma once
// A data asset: a named object made from a file under assets/ (or by code, in tests), loaded once
// and kept for the life of the process, so it outlives every scene load. Its identifier comes from
// its name alone (64-bit FNV-1a of the UTF-8 bytes), so it is the same in every run and build and
// can be stored.
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

using AssetId = uint64_t;

constexpr AssetId assetIdOf(std::string_view name) {
  AssetId hash = 0xcbf29ce484222325ull;
  for (char c : name) {
    hash ^= AssetId(static_cast<unsigned char>(c));
    hash *= 0x100000001b3ull;
  }
  return hash;
}

class Asset {
 public:
  Asset() = default;
  virtual ~Asset() = default;
  Asset(const Asset&) = delete;
  Asset& operator=(const Asset&) = delete;

  const std::string& name() const { return name_; }
  AssetId id() const { return id_; }
  void setName(std::string name) {
    name_ = std::move(name);
    id_ = assetIdOf(name_);
  }

 private:
  std::string name_;
  AssetId id_ = assetIdOf("");
};

}  // namespace engine
