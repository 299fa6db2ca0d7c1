#include "game/economy/Formatter.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <locale>
#include <optional>

#include "engine/core/Engine.h"

namespace game {

const std::array<std::string, 13> Formatter::suffixes = {"",  "K", "M", "G", "T",  "P", "E",
                                                         "Z", "Y", "R", "Q", "aa", "ab"};

namespace {

// Kept with the engine, read when the first text is formatted.
struct DecimalSeparator {
  char value = read();
  static char read() {
    try {
      return std::use_facet<std::numpunct<char>>(std::locale("")).decimal_point();
    } catch (const std::exception&) {
      return '.';  // the environment names a locale this machine does not have
    }
  }
};

// Steps 1 to 3 of the text; empty when the thousands group is outside the table.
std::optional<std::string> format(float cash, const std::string& prefix, char separator) {
  int group = 0;
  if (cash != 0.0f) {
    float q = std::log10(cash) / 3.0f;
    if (std::isinf(q) && q > 0)
      group = INT_MIN;
    else if (!std::isnan(q))
      group = int(std::trunc(q));
  }
  if (group < 0 || group >= int(Formatter::suffixes.size())) return std::nullopt;
  float mantissa = cash / std::pow(10.0f, float(3 * group));
  char text[64];
  if (group != 0) {
    std::snprintf(text, sizeof text, "%.1f", double(mantissa));
    for (char& c : text)
      if (c == '.') c = separator;
  } else {
    double whole = std::nearbyint(double(mantissa));
    std::snprintf(text, sizeof text, "%.0f", whole == 0.0 ? 0.0 : whole);
  }
  return prefix + text + Formatter::suffixes[size_t(group)];
}

}  // namespace

std::string Formatter::Format(float cash, const std::string& prefix, char separator) {
  return format(cash, prefix, separator).value_or("0");
}

std::string Formatter::Format(long cash, const std::string& prefix, char separator) {
  return format(float(cash), prefix, separator).value_or("0");
}

char Formatter::decimalSeparator(engine::Engine& engine) {
  return engine.local<DecimalSeparator>().value;
}

}  // namespace game
