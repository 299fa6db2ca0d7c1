#pragma once
// Named physics layers and the masks built from them. A layer is an index 0..31 (an object's
// layer()); a mask holds one bit per layer. The built-in names are fixed; content may name more
// of the free indices at start-up.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

using LayerMask = uint32_t;

inline constexpr int kLayerCount = 32;
inline constexpr LayerMask kAllLayers = 0xFFFFFFFFu;
constexpr LayerMask layerBit(int layer) {
  return layer >= 0 && layer < kLayerCount ? 1u << layer : 0u;
}
// What ray casts test when not told otherwise: everything but "Ignore Raycast" and "UI".
inline constexpr LayerMask kDefaultRaycastLayers = ~(layerBit(2) | layerBit(5));

// The index of a named layer, or -1 when no layer has that name.
int layerFromName(std::string_view name);
// The name of a layer, empty when it has none (or the index is out of range).
std::string layerToName(int layer);
// Names a free layer index. Throws std::invalid_argument for an index out of range, a built-in
// layer, or a name already given to another layer.
void defineLayer(int layer, std::string name);
// The mask of the named layers; an unknown name throws std::invalid_argument, because a typo
// would otherwise silently make a query find nothing.
LayerMask layerMask(std::initializer_list<std::string_view> names);

}  // namespace engine
