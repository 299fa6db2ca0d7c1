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
  for (Case c : {Case{0, "", "0"}, {999.4f, "", "999"}, {999.6f, "", "1000"}, {1000, "", "1.0K"},
                 {999999, "", "1000.0K"}, {1.26e6f, "", "1.3M"}, {2.5e9f, "", "2.5G"},
                 {0.0005f, "", "0"}, {0.7f, "", "1"}, {0.2f, "", "0"},
                 {-42.4f, "", "-42"}, {1500, "$", "$1.5K"}, {inf, "$", "0"}}) {
    EXPECT_EQ(Formatter::Format(c.cash, c.prefix, '.'), c.text) << c.cash;
  }
  // The locale's separator stands between the whole and the tenths only.
  EXPECT_EQ(Formatter::Format(1500.0f, "$", ','), "$1,5K");
  EXPECT_EQ(Formatter::Format(950.0f, "", ','), "950");
}

TEST(Formatter, WholeNumberOverloadMatchesTheFloatOne) {
  for (long cash : {0L, 950L, 1500L, 2'000'000L, 3'700'000'000L})
    EXPECT_EQ(Formatter::Format(cash, "", '.'), Formatter::Format(float(cash), "", '.')) << cash;
  EXPECT_EQ(Formatter::Format(5'000'000'000'000L, "", '.'), "5.0T");
  EXPECT_EQ(Formatter::Format(std::numeric_limits<long>::max(), "", '.'), "9.2E");
}

// Long sessions pass 10^12; every balance up to the float's range keeps a short, true text.
TEST(Formatter, LargeAmountsKeepShortTexts) {
  struct Case {
    float cash;
    const char* text;
  };
  for (Case c : {Case{999.9e9f, "999.9G"}, {1e12f, "1.0T"}, {2e12f, "2.0T"}, {4.56e14f, "456.0T"},
                 {1e15f, "1.0P"}, {1e18f, "1.0E"}, {7.5e20f, "750.0E"}, {1e21f, "1.0Z"},
                 {1e24f, "1.0Y"}, {1e27f, "1.0R"}, {1e30f, "1.0Q"}, {1e33f, "1.0aa"},
                 {1e36f, "1.0ab"}, {std::numeric_limits<float>::max(), "340.3ab"}}) {
    EXPECT_EQ(Formatter::Format(c.cash, "", '.'), c.text) << c.cash;
  }
  // Every group from 10^3 to the float maximum has its own suffix, none reads "0".
  for (float cash = 1000.0f; std::isfinite(cash); cash *= 7.3f)
    EXPECT_NE(Formatter::Format(cash, "", '.'), "0") << cash;
}
