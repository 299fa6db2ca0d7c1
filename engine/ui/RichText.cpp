/*
 * Scans the text once from left to right, cutting it at '<' and '>' into pieces that append joins
 * into runs. Colours are a stack and bold is a depth counter, so the two may overlap without
 * nesting in order.
 */
#include "engine/ui/RichText.h"

namespace engine {

namespace {

struct Style {
  Color color;
  bool bold;
};

void append(std::vector<TextRun>& runs, std::string_view piece, const Style& style) {
  if (piece.empty()) return;
  if (!runs.empty() && runs.back().color == style.color && runs.back().bold == style.bold) {
    runs.back().text += piece;
    return;
  }
  runs.push_back({std::string(piece), style.color, style.bold});
}

}  // namespace

std::vector<TextRun> parseRichText(std::string_view text, Color baseColor, bool baseBold) {
  std::vector<TextRun> runs;
  // The base colour stays at the bottom: /color pops only while a second entry is left, so
  // colors.back() is always valid.
  std::vector<Style> colors{{baseColor, baseBold}};
  int boldDepth = 0;
  auto current = [&] { return Style{colors.back().color, baseBold || boldDepth > 0}; };

  size_t i = 0;
  while (i < text.size()) {
    size_t open = text.find('<', i);
    if (open == std::string_view::npos) {
      append(runs, text.substr(i), current());
      break;
    }
    append(runs, text.substr(i, open - i), current());
    size_t close = text.find('>', open);
    if (close == std::string_view::npos) {
      append(runs, text.substr(open), current());
      break;
    }
    std::string_view tag = text.substr(open + 1, close - open - 1);
    bool known = true;
    if (tag.starts_with("color=")) {
      std::string_view value = tag.substr(6);
      // The size check keeps a lone quote from counting as a pair; "red" in matching quotes
      // becomes red.
      if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
          value.back() == value.front())
        value = value.substr(1, value.size() - 2);
      if (auto c = parseColor(value))
        colors.push_back({*c, false});
      else
        known = false;
    } else if (tag == "/color" && colors.size() > 1) {
      colors.pop_back();
    } else if (tag == "b") {
      ++boldDepth;
    } else if (tag == "/b" && boldDepth > 0) {
      --boldDepth;
    } else {
      known = false;
    }
    // An unknown tag is plain text: "a<i>b" arrives as "a", "<i>" and "b", which append merges
    // into one run.
    if (!known) append(runs, text.substr(open, close - open + 1), current());
    i = close + 1;
  }
  return runs;
}

}  // namespace engine
