#pragma once
// The short money text every money label shows: 950, 1.5K, 2.0M, 3.7G, 1.2T. Callers that show
// a dollar sign put it in front themselves and pass an empty prefix.
#include <array>
#include <string>

namespace engine {
class Engine;
}

namespace game {

class Formatter {
 public:
  // One suffix per thousands group, far enough for any finite float (whose largest value,
  // 3.4 * 10^38, reads "340.3ab"): the metric prefixes to Q (10^30), then "aa" and "ab" as idle
  // games write the groups past the metric ones. Long sessions pass 10^12 in a few hours.
  static const std::array<std::string, 13> suffixes;

  // Never fails: amounts outside the table (infinity, or positive below 0.001) give "0".
  // `separator` stands between the whole and the tenths.
  static std::string Format(float cash, const std::string& prefix, char separator);
  // Converts to single precision first, then as above.
  static std::string Format(long cash, const std::string& prefix, char separator);
  // With the decimal separator of the engine's locale.
  static std::string Format(engine::Engine& engine, float cash, const std::string& prefix) {
    return Format(cash, prefix, decimalSeparator(engine));
  }

  // The decimal separator of the user's locale ("." under C), read from the environment once
  // per engine.
  static char decimalSeparator(engine::Engine& engine);
};

}  // namespace game
