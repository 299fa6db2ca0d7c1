/*
 * Reads a colour from text. A leading # announces hex digits, which are gathered into one integer
 * for rgb to split; other text must match a table name exactly, in lower case. Malformed text
 * gives an empty result, not a default colour.
 */
#include "engine/core/Color.h"

#include <array>
#include <cctype>
#include <utility>

namespace engine {

namespace {

// The names rich text understands, with the values text markup conventionally gives them.
constexpr std::array<std::pair<std::string_view, uint32_t>, 19> kNamed{{
    {"aqua", 0x00ffff}, {"black", 0x000000},    {"blue", 0x0000ff},    {"brown", 0xa52a2a},
    {"cyan", 0x00ffff}, {"darkblue", 0x0000a0}, {"fuchsia", 0xff00ff}, {"green", 0x008000},
    {"grey", 0x808080}, {"gray", 0x808080},     {"lime", 0x00ff00},    {"magenta", 0xff00ff},
    {"navy", 0x000080}, {"orange", 0xffa500},   {"purple", 0x800080},  {"red", 0xff0000},
    {"teal", 0x008080}, {"white", 0xffffff},    {"yellow", 0xffff00},
}};

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  // std::tolower is undefined for negative values other than EOF, which a plain char can hold,
  // hence the cast.
  c = char(std::tolower(static_cast<unsigned char>(c)));
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

std::optional<Color> parseColor(std::string_view text) {
  if (!text.empty() && text.front() == '#') {
    text.remove_prefix(1);
    // At most eight digits pass, which fill value's 32 bits exactly without overflow.
    if (text.size() != 6 && text.size() != 8) return std::nullopt;
    uint32_t value = 0;
    for (char c : text) {
      int d = hexDigit(c);
      if (d < 0) return std::nullopt;
      value = value * 16 + uint32_t(d);
    }
    if (text.size() == 6) return rgb(value);
    // For #FF800080 the shift leaves 0xFF8000 and the low byte gives an alpha of 128 / 255, about
    // 0.5.
    return rgb(value >> 8, float(value & 0xff) / 255.0f);
  }
  for (auto& [name, hex] : kNamed)
    if (name == text) return rgb(hex);
  return std::nullopt;
}

}  // namespace engine
