#pragma once
// Colours are RGBA floats in 0..1, the way content builders and the game's data write them.
#include <cstdint>
#include <glm/glm.hpp>
#include <optional>
#include <string_view>

namespace engine {

using Color = glm::vec4;

// 0xRRGGBB, opaque.
constexpr Color rgb(uint32_t hex, float alpha = 1.0f) {
  return {float((hex >> 16) & 0xff) / 255.0f, float((hex >> 8) & 0xff) / 255.0f,
          float(hex & 0xff) / 255.0f, alpha};
}

// A colour written as "#RRGGBB", "#RRGGBBAA" or one of the usual names ("orange", "red", ...);
// empty when the text is neither.
std::optional<Color> parseColor(std::string_view text);

}  // namespace engine
