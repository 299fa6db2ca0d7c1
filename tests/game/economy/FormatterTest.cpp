/*
 * Checks the short money texts against a table: rounding, the suffixes, the amounts that fall back
 * to a bare zero, and the whole-number overload agreeing with the float one.
 */
#include "game/economy/Formatter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using game::Formatter;

TEST(Formatter, ThresholdsAndFallbacks) {
  struct Case {
    float cash;
    const char* prefix;
    const char* text;
  };
  const float inf = std::numeric_limits<float>::infinity();
  // The suffix is chosen before rounding: 999.6 becomes 1000 without one, and 999999 becomes
  // 1000.0K. Infinity loses even its prefix.
  for (Case c : {Case{0, "", "0"}, {999.4f, "", "999"}, {999.6f, "", "1000"}, {1000, "", "1.0K"},
                 {999999, "", "1000.0K"}, {1.26e6f, "", "1.3M"}, {2.5e9f, "", "2.5G"},
                 {2e12f, "", "0"}, {0.0005f, "", "0"}, {0.7f, "", "1"}, {0.2f, "", "0"},
                 {-42.4f, "", "-42"}, {1500, "$", "$1.5K"}, {inf, "$", "0"}}) {
    EXPECT_EQ(Formatter::Format(c.cash, c.prefix), c.text) << c.cash;
  }
}

TEST(Formatter, WholeNumberOverloadMatchesTheFloatOne) {
  for (long cash : {0L, 950L, 1500L, 2'000'000L, 3'700'000'000L})
    EXPECT_EQ(Formatter::Format(cash, ""), Formatter::Format(float(cash), "")) << cash;
  EXPECT_EQ(Formatter::Format(5'000'000'000'000L, ""), "0");
}
