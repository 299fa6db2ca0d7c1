/*
 * Turns the command line into a filled Options in one left-to-right pass, then makes the checks
 * that need the whole line. Number options go through a shared range-checked parser, while dates
 * and policy names are tested by the code that owns those formats. A bad option is reported by
 * throwing std::invalid_argument, so a caller gets either a complete Options or none. The
 * environment is consulted for a data directory only once the line has named none.
 */
#include "app/Options.h"

#include <cctype>
#include <cstdlib>
#include <limits>
#include <stdexcept>

#include "app/autoplay/Policy.h"
#include "engine/core/WallClock.h"

namespace app {

// The defaults quoted here are copies: seed 1 and 60 frames are set by the initialisers in
// Options, so a change there needs one here too.
std::string usage() {
  return "usage: courtline [--data-dir DIR] [--assets DIR] [--seed N]\n"
         "                 [--headless [--script FILE] [--strict]]\n"
         "                 [--screenshot FILE [--frames N]] [--clock YYYY-MM-DDTHH:MM:SS]\n"
         "                 [--headless --autoplay POLICY --play-minutes M --csv FILE]\n"
         "                 [--stats] [--help]\n"
         "  --data-dir DIR     where the preference and save files live\n"
         "                     (default $XDG_DATA_HOME/courtline or ~/.local/share/courtline)\n"
         "  --assets DIR       the data-asset folder (default: the one shipped with the build)\n"
         "  --seed N           seed of the game's random source (default 1)\n"
         "  --headless         no window: read driver commands from --script FILE or stdin\n"
         "  --strict           with --headless: exit 2 on the first malformed command\n"
         "  --screenshot FILE  render N frames (default 60) offscreen and write a PNG\n"
         "  --clock TIME       start at this local date-time, then advance with the run's time\n"
         "                     (headless runs without it start at 2026-01-01T00:00:00)\n"
         "  --stats            with a window: report on stderr when the first frame was shown,\n"
         "                     then each second the frames run and drawn and the CPU time used\n"
         "  --autoplay POLICY  play M simulated minutes as new-player, greedy or idle and write a\n"
         "                     CSV line per second to FILE (fresh data dir unless --data-dir)\n"
         "Exits with 3 when the game ran but could not save its progress at the end, and with 4\n"
         "when another courtline plays on the same data directory (it is left untouched).\n";
}

// A variable that is set but empty counts as unset, which keeps an empty XDG_DATA_HOME from giving
// the relative path "courtline".
std::filesystem::path defaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    return std::filesystem::path(xdg) / "courtline";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local/share/courtline";
  // With neither variable usable, the data directory depends on where the program was started.
  return std::filesystem::current_path() / ".courtline";
}

namespace {
// Both bounds are inclusive, and the option's name is passed in only for the error message.
long long parseNumber(const std::string& option, const std::string& text, long long min,
                      long long max) {
  size_t used = 0;
  long long value = 0;
  try {
    value = std::stoll(text, &used);
  } catch (const std::exception&) {
    // Text without a number and a value too big for long long both end here; zero characters used
    // then fails the length test below, so they share the range error.
    used = 0;
  }
  // stoll skips leading blanks; an option's value is the number alone.
  const bool plain = !text.empty() && (std::isdigit(static_cast<unsigned char>(text[0])) ||
                                       (text[0] == '-' && text.size() > 1));
  // Comparing lengths rejects trailing text: "12x" uses 2 of 3 characters. A leading '+' is
  // refused as well.
  if (!plain || used != text.size() || value < min || value > max)
    throw std::invalid_argument(option + " expects a whole number from " + std::to_string(min) +
                                " to " + std::to_string(max) + ", got '" + text + "'");
  return value;
}
}  // namespace

Options parseOptions(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // Steps i past the value, so the loop does not read it as an option. Call it once per option,
    // since each call consumes an argument.
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) throw std::invalid_argument(arg + " needs a value");
      return argv[++i];
    };
    if (arg == "--data-dir") o.dataDir = value();
    else if (arg == "--assets") o.assetsDir = value();
    else if (arg == "--seed")
      o.seed = uint64_t(parseNumber(arg, value(), 0, std::numeric_limits<long long>::max()));
    else if (arg == "--headless") o.headless = true;
    else if (arg == "--strict") o.strict = true;
    else if (arg == "--stats") o.stats = true;
    else if (arg == "--script") o.script = value();
    else if (arg == "--screenshot") o.screenshot = value();
    else if (arg == "--frames")
      o.screenshotFrames = int(parseNumber(arg, value(), 1, std::numeric_limits<int>::max()));
    else if (arg == "--clock") {
      const std::string text = value();
      o.clock = engine::parseLocalDateTime(text);
      // A well-formed date of a year the clock cannot hold says so, not that it is malformed.
      const int year = text.size() == 19 ? std::atoi(text.substr(0, 4).c_str()) : 0;
      // The same text is tried again in the year 2000: "3000-01-01T00:00:00" parses that way and
      // gets the range message, while text that still fails falls through to the format message.
      if (!o.clock && text.size() == 19 && (year < 1678 || year > 2261) &&
          engine::parseLocalDateTime("2000" + text.substr(4)))
        throw std::invalid_argument("--clock " + text +
                                    " is outside the dates the game's clock holds (1678 to 2261)");
      if (!o.clock)
        throw std::invalid_argument("--clock expects a local date-time YYYY-MM-DDTHH:MM:SS, got '" +
                                    text + "'");
    } else if (arg == "--autoplay") {
      o.autoplay = value();
      // The policy made here is discarded; it only proves the name early.
      if (!autoplay::makePolicy(*o.autoplay))
        throw std::invalid_argument("--autoplay expects new-player, greedy or idle, got '" +
                                    *o.autoplay + "'");
    } else if (arg == "--play-minutes")
      o.playMinutes = int(parseNumber(arg, value(), 1, 100000));
    else if (arg == "--csv") o.csv = value();
    else if (arg == "--help" || arg == "-h") o.help = true;
    else throw std::invalid_argument("unknown option '" + arg + "'");
  }
  // Checked after the loop so the options may come in any order. Zero minutes can only mean the
  // option was absent, as parsing demands at least 1.
  if (o.autoplay && (!o.headless || o.playMinutes == 0 || o.csv.empty()))
    throw std::invalid_argument("--autoplay needs --headless, --play-minutes and --csv");
  // An autoplay run without --data-dir leaves with an empty path, which the caller must handle.
  if (o.dataDir.empty() && !o.autoplay) o.dataDir = defaultDataDir();
  return o;
}

}  // namespace app
