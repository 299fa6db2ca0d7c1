#pragma once
// Command-line options of the courtline executable. They are for tooling only: a player never
// needs one.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace app {

// Pictures (--screenshot and the driver's screenshot command) are half the portrait reference.
inline constexpr int kPictureWidth = 540;
inline constexpr int kPictureHeight = 960;

// Exit statuses beyond 0 (done), 1 (the window failed) and 2 (bad options, script or assets).
// 3: the game ran but could not save its progress at the end.
inline constexpr int kExitNotSaved = 3;
// 4: another game plays on the data directory; this one touched nothing there.
inline constexpr int kExitDataDirInUse = 4;

struct Options {
  std::filesystem::path dataDir;
  std::filesystem::path assetsDir;
  uint64_t seed = 1;
  bool headless = false;
  bool strict = false;
  std::optional<std::filesystem::path> script;
  std::optional<std::filesystem::path> screenshot;
  int screenshotFrames = 60;
  bool help = false;
  bool stats = false;  // the window's frame statistics on stderr
  // --clock: the local date-time the run starts at (it then advances with the run's real time).
  std::optional<std::chrono::system_clock::time_point> clock;
  // --autoplay POLICY --play-minutes M --csv FILE (with --headless): the built-in player. Its
  // data dir, unless given, is a fresh one that is removed afterwards.
  std::optional<std::string> autoplay;
  int playMinutes = 0;
  std::filesystem::path csv;
};

// Throws std::invalid_argument with a message that names the bad option.
Options parseOptions(int argc, char** argv);
std::string usage();
// $XDG_DATA_HOME/courtline, else ~/.local/share/courtline.
std::filesystem::path defaultDataDir();

}  // namespace app
