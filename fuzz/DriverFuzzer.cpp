// Any bytes as a driver script, played on a fresh game with the shipped assets and an empty data
// folder. Commands that ask for time share a budget of a second of play per input, so one input
// stays quick; lines beyond it are left out, and so are screenshots (they need a GL context).
#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "app/Driver.h"
#include "fuzz/Scratch.h"
#include "game/Game.h"

namespace {

constexpr double kFrameBudget = 60;

// Frames a line asks for at most (or their worth), from its words (numbers read loosely: the driver itself
// refuses what is malformed).
double framesAsked(const std::vector<std::string>& words) {
  auto number = [&](size_t i, double fallback) {
    if (i >= words.size()) return fallback;
    char* end = nullptr;
    const double value = std::strtod(words[i].c_str(), &end);
    return end == words[i].c_str() || !(value >= 0) ? 0.0 : value;
  };
  const std::string& name = words[0];
  if (name == "advance") return number(1, 0) * 60;
  if (name == "frames") return number(1, 0);
  if (name == "drag") return number(3, 0.6) * 60 + 8;
  if (name == "tap" || name == "click" || name == "key") return 2;
  if (name == "reload") return 10;  // a scene rebuild costs about as much as a few frames
  return 0;
}

std::string withinBudget(std::string_view script) {
  std::istringstream lines{std::string(script)};
  std::string kept;
  double budget = kFrameBudget;
  for (std::string line; std::getline(lines, line);) {
    std::istringstream split(line);
    std::vector<std::string> words;
    for (std::string w; split >> w;) words.push_back(w);
    if (!words.empty() && words[0] == "screenshot") continue;
    const double asked = words.empty() ? 0 : framesAsked(words);
    if (asked > budget) continue;
    budget -= asked;
    kept += line + "\n";
  }
  return kept;
}

struct Discard : std::streambuf {
  int overflow(int c) override { return c; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const fuzz::Scratch scratch;  // see Scratch.h
  scratch.clear();
  std::istringstream script(
      withinBudget(std::string_view(reinterpret_cast<const char*>(data), size)));
  Discard discard;
  std::ostream out(&discard);
  game::Game game({.dataDir = scratch.path(), .assetsDir = COURTLINE_ASSETS_DIR});
  app::Driver(game, out, false).run(script);
  return 0;
}
