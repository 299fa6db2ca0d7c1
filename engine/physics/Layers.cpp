/*
 * Keeps one name per layer index, with an empty string marking an index that has none. Naming a
 * layer and building a mask both go through the same linear name lookup.
 */
#include "engine/physics/Layers.h"

#include <stdexcept>

namespace engine {

namespace {
// Index 3 counts too: it has no name, and define() refuses to give it one.
bool builtIn(int layer) { return layer <= 5 || layer == 8 || layer == 9; }
}  // namespace

LayerNames::LayerNames() {
  names_[0] = "Default";
  names_[1] = "TransparentFX";
  names_[2] = "Ignore Raycast";
  names_[4] = "Water";
  names_[5] = "UI";
  names_[8] = "Ground";
  names_[9] = "Basketballer";
}

int LayerNames::fromName(std::string_view name) const {
  // Unnamed slots hold empty strings, so an empty name would otherwise match the first of them.
  if (name.empty()) return -1;
  for (int i = 0; i < kLayerCount; ++i)
    if (names_[size_t(i)] == name) return i;
  return -1;
}

std::string LayerNames::toName(int layer) const {
  if (layer < 0 || layer >= kLayerCount) return {};
  return names_[size_t(layer)];
}

void LayerNames::define(int layer, std::string name) {
  if (layer < 0 || layer >= kLayerCount || builtIn(layer))
    throw std::invalid_argument("layer " + std::to_string(layer) + " cannot be named");
  const int existing = fromName(name);
  // Repeating a layer's own name is harmless; past this line, a layer that already has a name
  // cannot get another.
  if (existing == layer) return;
  if (existing >= 0 || name.empty() || !names_[size_t(layer)].empty())
    throw std::invalid_argument("layer " + std::to_string(layer) + " cannot be named \"" + name +
                                "\"");
  names_[size_t(layer)] = std::move(name);
}

LayerMask LayerNames::mask(std::initializer_list<std::string_view> layerNames) const {
  LayerMask mask = 0;
  for (std::string_view name : layerNames) {
    const int layer = fromName(name);
    if (layer < 0) throw std::invalid_argument("unknown layer \"" + std::string(name) + "\"");
    mask |= layerBit(layer);
  }
  return mask;
}

}  // namespace engine
