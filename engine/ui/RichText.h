#pragma once
// Text labels understand a little markup: <color=orange>..</color> (a name or #RRGGBB[AA]) and
// <b>..</b>, nested. Anything else that looks like a tag, and tags left open or closed without
// an opening, is kept as it stands rather than guessed at, except that an open colour or bold
// simply runs to the end of the text.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"

namespace engine {

struct TextRun {
  std::string text;
  Color color;
  bool bold = false;
  bool operator==(const TextRun&) const = default;
};

// Adjacent pieces with the same look are merged; empty pieces are dropped.
std::vector<TextRun> parseRichText(std::string_view text, Color baseColor, bool baseBold = false);

}  // namespace engine
