#pragma once
// The headless driver: one command per line in, one JSON line out for every command that prints.
// Time passes only when a command asks for it, in fixed frames of 1/60 s.
#include <functional>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/Game.h"

namespace app {

class Driver {
 public:
  // What a command's numbers may be (README, "Headless driver"): an hour of game time at most
  // per line, and pointer positions a little beyond any screen.
  static constexpr double kMaxAdvanceSeconds = 3600;
  static constexpr double kMaxFrames = kMaxAdvanceSeconds * 60;
  static constexpr double kMaxCoordinate = 10000;
  static constexpr double kMaxDraws = 1000;

  Driver(game::Game& game, std::ostream& out, bool strict);
  // Runs every line of `in`; end of input takes the quit path. Returns the exit code.
  int run(std::istream& in);
  // Runs one command line as `run` does; false when it was malformed (its error line printed).
  bool execute(const std::string& line, int lineNo = 0);
  // Whether a quit (command, signal or the game's own request) has ended the run.
  bool quitting() const { return quit_; }
  // Called after every frame the driver runs; the autoplayer samples the game through it.
  void setAfterFrame(std::function<void()> afterFrame) { afterFrame_ = std::move(afterFrame); }

 private:
  using Args = std::vector<std::string>;
  struct Command {
    size_t minArgs;
    size_t maxArgs;
    std::function<void(const Args&)> run;
  };
  // A malformed command: reported as {"error": ...}, the script goes on (or stops if strict).
  struct CommandError : std::runtime_error {
    using std::runtime_error::runtime_error;
  };

  void registerCommands();
  void frames(long long count);
  // Presses on the figure standing on slot `from`, carries it over slot `to` during `seconds`,
  // holds 0.1 s, releases and runs one more frame.
  void drag(size_t from, size_t to, double seconds);
  void print(const nlohmann::ordered_json& line);
  void printLine(const std::string& line);
  // A plain decimal number (no hex, inf or nan) from `min` to `max`, a whole one if `whole`;
  // otherwise a CommandError "<what> from <min> to <max>, got '<text>'".
  static double number(const std::string& text, double min, double max, const std::string& what,
                       bool whole = false);
  // Script text quoted for an error message, cut to a short prefix.
  static std::string echo(const std::string& text);

  game::Game& game_;
  std::ostream& out_;
  bool strict_;
  bool quit_ = false;
  std::map<std::string, Command> commands_;
  std::function<void()> afterFrame_;
};

}  // namespace app
