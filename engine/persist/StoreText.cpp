#include "engine/persist/StoreText.h"

#include <charconv>
#include <cmath>

namespace engine {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

bool continuation(unsigned char c, unsigned char low = 0x80, unsigned char high = 0xBF) {
  return c >= low && c <= high;
}

// The length of the well-formed UTF-8 sequence at `pos` (1 to 4), or 0 when there is none.
std::size_t sequenceLength(std::string_view text, std::size_t pos) {
  const auto at = [&](std::size_t i) {
    return pos + i < text.size() ? static_cast<unsigned char>(text[pos + i]) : 0;
  };
  const unsigned char lead = at(0);
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return continuation(at(1)) ? 2 : 0;
  if (lead >= 0xE0 && lead <= 0xEF) {
    // No overlong forms (E0) and no surrogates (ED).
    const unsigned char low = lead == 0xE0 ? 0xA0 : 0x80;
    const unsigned char high = lead == 0xED ? 0x9F : 0xBF;
    return continuation(at(1), low, high) && continuation(at(2)) ? 3 : 0;
  }
  if (lead >= 0xF0 && lead <= 0xF4) {
    // Nothing overlong (F0) and nothing past U+10FFFF (F4).
    const unsigned char low = lead == 0xF0 ? 0x90 : 0x80;
    const unsigned char high = lead == 0xF4 ? 0x8F : 0xBF;
    return continuation(at(1), low, high) && continuation(at(2)) && continuation(at(3)) ? 4 : 0;
  }
  return 0;
}

// Calls `emit` with the pieces of `text`'s JSON form, quotes excluded.
template <typename Emit>
void escape(std::string_view text, Emit&& emit) {
  constexpr char kHex[] = "0123456789abcdef";
  std::size_t pos = 0;
  while (pos < text.size()) {
    const unsigned char c = static_cast<unsigned char>(text[pos]);
    if (c >= 0x80) {
      const std::size_t length = sequenceLength(text, pos);
      emit(length ? text.substr(pos, length) : kReplacement);
      pos += length ? length : 1;
      continue;
    }
    switch (c) {
      case '"': emit("\\\""); break;
      case '\\': emit("\\\\"); break;
      case '\b': emit("\\b"); break;
      case '\f': emit("\\f"); break;
      case '\n': emit("\\n"); break;
      case '\r': emit("\\r"); break;
      case '\t': emit("\\t"); break;
      default:
        if (c < 0x20) {
          const char code[] = {'\\', 'u', '0', '0', kHex[c >> 4], kHex[c & 0xF]};
          emit(std::string_view(code, sizeof code));
        } else {
          // A run of plain characters at once.
          std::size_t end = pos + 1;
          while (end < text.size()) {
            const unsigned char next = static_cast<unsigned char>(text[end]);
            if (next < 0x20 || next >= 0x80 || next == '"' || next == '\\') break;
            ++end;
          }
          emit(text.substr(pos, end - pos));
          pos = end;
          continue;
        }
    }
    ++pos;
  }
}

}  // namespace

void appendJsonString(std::string& out, std::string_view text) {
  out += '"';
  escape(text, [&](std::string_view piece) { out += piece; });
  out += '"';
}

std::size_t jsonStringSize(std::string_view text) {
  std::size_t size = 2;
  escape(text, [&](std::string_view piece) { size += piece.size(); });
  return size;
}

void appendJsonInt(std::string& out, std::int64_t value) {
  char buffer[kMaxJsonNumberBytes];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, result.ptr);
}

void appendJsonFloat(std::string& out, float value) {
  if (std::isnan(value)) {
    out += "\"NaN\"";
    return;
  }
  if (std::isinf(value)) {
    out += value > 0 ? "\"Infinity\"" : "\"-Infinity\"";
    return;
  }
  // The shortest text of the double of the same value reads back to that double, and so to the
  // identical float; a whole number keeps a ".0" so that it still reads as a float.
  char buffer[kMaxJsonNumberBytes];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value));
  const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
  out += text;
  if (text.find_first_of(".e") == std::string_view::npos) out += ".0";
}

}  // namespace engine
