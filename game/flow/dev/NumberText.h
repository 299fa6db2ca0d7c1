#pragma once
// Numbers as the developer tools read and write them: always with a point as the decimal
// separator, whatever the device's language.
#include <optional>
#include <string>
#include <string_view>

namespace game {

// A decimal integer with an optional sign, blanks around it allowed; none when the text is
// anything else or lies outside the int range.
std::optional<int> parseWholeNumber(std::string_view text);
// A finite decimal number ("2", "-0.5", "1e3"), blanks around it allowed.
std::optional<float> parseDecimal(std::string_view text);

// The shortest text that reads back as the same float: "10", "-2.5", "0.1"; very large or small
// magnitudes in exponent form ("1E+20", "1E-07").
std::string invariantNumber(float value);
// One decimal, halves rounded away from zero: "1.5", "12.0", "-0.3"; never "-0.0".
std::string oneDecimal(float value);

}  // namespace game
