#pragma once
// Writing a store file's JSON straight into a text buffer that the store keeps from write to
// write, so that the once-a-second rewrite of a store allocates nothing once the buffer has
// grown to the file's size. The text is what a JSON library would write without spaces: strings
// with '"', '\\' and control characters escaped and invalid UTF-8 replaced by U+FFFD, floats as
// in floatToJson (StoreFile.h).

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

void appendJsonString(std::string& out, std::string_view text);
// The bytes appendJsonString adds for `text`, quotes included.
std::size_t jsonStringSize(std::string_view text);
void appendJsonInt(std::string& out, std::int64_t value);
void appendJsonFloat(std::string& out, float value);

// The most bytes appendJsonInt or appendJsonFloat adds for one stored value, for size bounds.
inline constexpr std::size_t kMaxJsonNumberBytes = 32;

}  // namespace engine
