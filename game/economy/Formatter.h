#pragma once
// The short money text every money label shows: 950, 1.5K, 2.0M, 3.7G. Callers that show a
// dollar sign put it in front themselves and pass an empty prefix.
#include <array>
#include <string>

namespace game {

class Formatter {
 public:
  static const std::array<std::string, 4> suffixes;

  // Never fails: amounts outside the table (from 10^12, or positive below 0.001) give "0".
  static std::string Format(float cash, const std::string& prefix);
  // Converts to single precision first; amounts from 10^12 also give "0".
  static std::string Format(long cash, const std::string& prefix);

  // The decimal separator of the user's locale, read once from the environment ("." under C).
  static char decimalSeparator();
};

}  // namespace game
