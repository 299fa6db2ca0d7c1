/*
 * Runs a table of tagged strings through parseRichText and compares the runs it returns, each a
 * text, a colour and an optional bold flag, with white as the colour outside tags.
 */
#include <gtest/gtest.h>

#include "engine/ui/RichText.h"

using namespace engine;

TEST(RichText, ColourTagsBecomeRuns) {
  const Color white{1.0f};
  const Color orange = rgb(0xffa500);
  struct Case {
    const char* text;
    std::vector<TextRun> runs;
  };
  // Colours nest: after the inner orange closes, "c" is red again, not white. Empty text gives no
  // runs, and the hex alpha 80 is 128 of 255.
  const Case cases[] = {
      {"plain", {{"plain", white}}},
      {"", {}},
      {"Camera X : <color=orange>1.5</color>", {{"Camera X : ", white}, {"1.5", orange}}},
      {"<color=#FF000080>a</color>b", {{"a", rgb(0xff0000, 128 / 255.0f)}, {"b", white}}},
      {"<color=\"red\">a<color=orange>b</color>c</color>",
       {{"a", rgb(0xff0000)}, {"b", orange}, {"c", rgb(0xff0000)}}},
      {"a<b>b</b>", {{"a", white}, {"b", white, true}}},
      // Left open: the colour runs to the end; stray or unknown tags stay as written.
      {"<color=orange>open", {{"open", orange}}},
      {"x</color><i>y</i>", {{"x</color><i>y</i>", white}}},
      {"<color=nocolour>z", {{"<color=nocolour>z", white}}},
      {"a < b", {{"a < b", white}}},
  };
  for (const Case& c : cases) EXPECT_EQ(parseRichText(c.text, white), c.runs) << c.text;
}
