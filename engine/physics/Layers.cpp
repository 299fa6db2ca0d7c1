/*
 * Lookups in both directions and mask building share one process-wide table indexed by layer,
 * where an empty string marks an unnamed index. A name must be defined before a mask can use it.
 */
#include "engine/physics/Layers.h"

#include <array>
#include <stdexcept>

namespace engine {

namespace {
std::array<std::string, kLayerCount>& names() {
  static std::array<std::string, kLayerCount> table = [] {
    std::array<std::string, kLayerCount> t;
    t[0] = "Default";
    t[1] = "TransparentFX";
    t[2] = "Ignore Raycast";
    t[4] = "Water";
    t[5] = "UI";
    t[8] = "Ground";
    t[9] = "Basketballer";
    return t;
  }();
  return table;
}

// Index 3 has no name but is reserved too.
bool builtIn(int layer) { return layer <= 5 || layer == 8 || layer == 9; }
}  // namespace

int layerFromName(std::string_view name) {
  // Without this, an empty name would match the first unnamed entry, index 3.
  if (name.empty()) return -1;
  const auto& table = names();
  for (int i = 0; i < kLayerCount; ++i)
    if (table[size_t(i)] == name) return i;
  return -1;
}

std::string layerToName(int layer) {
  if (layer < 0 || layer >= kLayerCount) return {};
  return names()[size_t(layer)];
}

void defineLayer(int layer, std::string name) {
  if (layer < 0 || layer >= kLayerCount || builtIn(layer))
    throw std::invalid_argument("layer " + std::to_string(layer) + " cannot be named");
  const int existing = layerFromName(name);
  // Repeating the same definition is harmless, but a named layer cannot be renamed.
  if (existing == layer) return;
  if (existing >= 0 || name.empty() || !names()[size_t(layer)].empty())
    throw std::invalid_argument("layer " + std::to_string(layer) + " cannot be named \"" + name +
                                "\"");
  names()[size_t(layer)] = std::move(name);
}

// "Default" and "Water" give 1 | 16 = 17; an empty list gives 0, which matches no layer.
LayerMask layerMask(std::initializer_list<std::string_view> layerNames) {
  LayerMask mask = 0;
  for (std::string_view name : layerNames) {
    const int layer = layerFromName(name);
    if (layer < 0) throw std::invalid_argument("unknown layer \"" + std::string(name) + "\"");
    mask |= layerBit(layer);
  }
  return mask;
}

}  // namespace engine
