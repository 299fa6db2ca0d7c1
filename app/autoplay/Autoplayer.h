#pragma once
// The built-in player: plays the game headless through the driver's input (button clicks and
// figure drags, as a finger gives them) under one policy, for a given simulated time, and writes
// a balance log line for every simulated second. A policy that closes the app has it started
// again later on a wall clock moved on by the time away, as `--clock` would start it, so offline
// earnings are played without running the hours in between.
#include <filesystem>
#include <memory>
#include <string>

#include "app/Options.h"
#include "engine/core/Engine.h"

namespace app::autoplay {

struct AutoplaySettings {
  std::string policy;
  double minutes = 0;
  std::filesystem::path csv;
  engine::EngineOptions engine;  // data dir, assets, seed and where the wall clock starts
};

// Plays to the end; returns the exit code (2 when the policy is unknown or the log cannot be
// written, with a message on stderr).
int autoplay(const AutoplaySettings& settings);

}  // namespace app::autoplay

namespace app {
// `courtline --headless --autoplay ...`: without --data-dir the player starts as a new one, in a
// fresh data dir that is removed at the end.
int runAutoplay(const Options& options);
}  // namespace app
