#pragma once
// Named physics layers and the masks built from them. A layer is an index 0..31 (an object's
// layer()); a mask holds one bit per layer. The built-in names are fixed; content may name more
// of the free indices at start-up.
#include <array>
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

// The layer names of one engine (Physics::layers()): the built-in ones, and those its content
// adds, so that two engines in one process never see each other's.
class LayerNames {
 public:
  LayerNames();

  // The index of a named layer, or -1 when no layer has that name.
  int fromName(std::string_view name) const;
  // The name of a layer, empty when it has none (or the index is out of range).
  std::string toName(int layer) const;
  // Names a free layer index. Throws std::invalid_argument for an index out of range, a
  // built-in layer, or a name already given to another layer.
  void define(int layer, std::string name);
  // The mask of the named layers; an unknown name throws std::invalid_argument, because a typo
  // would otherwise silently make a query find nothing.
  LayerMask mask(std::initializer_list<std::string_view> names) const;

 private:
  std::array<std::string, kLayerCount> names_;
};

}  // namespace engine
