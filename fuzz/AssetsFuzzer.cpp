// Any bytes as one of the shipped asset files: the input's first line names the file (its path
// under the asset folder, e.g. "animation/ball.json"), the rest is put in its place. The game
// then starts on that folder and plays a few frames. A bad file must be refused with an error
// (the game does not start); what it accepts must play without a crash.
#include <cstdint>
#include <exception>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <string_view>

#include "fuzz/Scratch.h"
#include "game/Game.h"

namespace {

struct ShippedAssets {
  fuzz::Scratch scratch;
  std::filesystem::path dir = scratch.path() / "assets";
  std::filesystem::path data = scratch.path() / "data";
  std::map<std::string, std::string, std::less<>> files;  // relative path -> shipped text

  ShippedAssets() {
    std::filesystem::copy(COURTLINE_ASSETS_DIR, dir, std::filesystem::copy_options::recursive);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
      if (!entry.is_regular_file()) continue;
      std::ifstream in(entry.path(), std::ios::binary);
      files[entry.path().lexically_relative(dir).string()] = {std::istreambuf_iterator<char>(in),
                                                              std::istreambuf_iterator<char>()};
    }
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const ShippedAssets shipped;  // see Scratch.h
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const size_t newline = input.find('\n');
  if (newline == std::string_view::npos) return 0;
  const auto file = shipped.files.find(input.substr(0, newline));
  if (file == shipped.files.end()) return 0;

  const auto path = shipped.dir / file->first;
  fuzz::writeFile(path, input.substr(newline + 1));
  std::filesystem::remove_all(shipped.data);
  try {
    game::Game game({.dataDir = shipped.data, .assetsDir = shipped.dir});
    for (int i = 0; i < 5; ++i) game.frame();
    game.engine().quit();
  } catch (const std::exception&) {
    // Refused: the message says which file and where. That is all a bad file may do.
  }
  fuzz::writeFile(path, file->second);
  return 0;
}
