// courtline: the game in a window, or headless under the line-protocol driver.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>

#include "app/Driver.h"
#include "app/FrameStats.h"
#include "app/Options.h"
#include "app/Signals.h"
#include "app/autoplay/Autoplayer.h"
#include "engine/audio/Audio.h"
#include "engine/backend/AudioOutput.h"
#include "engine/backend/FramePacer.h"
#include "engine/backend/Window.h"
#include "engine/persist/DataDirLock.h"
#include "game/Game.h"

namespace {

// Returns 1 when no display is named or an exception ends the loop, and 0 after a normal quit.
int runWindow(game::Game& game, const app::Options& options) {
  // A variable that is set but empty still counts. SDL_VIDEODRIVER alone is enough, so a run with
  // SDL's "dummy" driver passes without a display.
  const bool haveDisplay = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY") ||
                           std::getenv("SDL_VIDEODRIVER");
  if (!haveDisplay) {
    std::fprintf(stderr,
                 "courtline: no display found (DISPLAY is not set); use --headless or "
                 "--screenshot FILE to play without one\n");
    return 1;
  }
  // SDL tries the listed drivers in order, X11 before Wayland; a driver chosen in the environment
  // is left alone.
  if (!std::getenv("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,wayland");
  engine::Engine& e = game.engine();
  // Sound is a bonus: without a device the game plays on silently (the output says so once).
  engine::AudioOutput audio;
  if (audio.open()) e.audio().setSink(&audio);
  // Declared after `audio`, so it is destroyed first: the engine lets go of the sink before the
  // output it points to is gone, on every way out of the function.
  struct DetachAudio {
    engine::Engine& e;
    ~DetachAudio() { e.audio().setSink(nullptr); }
  } detachAudio{e};
  try {
    // The window and pacer live inside the try block, so both are gone before `e.quit()` runs
    // below.
    engine::Window window(e, {});
    engine::FramePacer pacer;
    std::optional<app::FrameStats> stats;
    if (options.stats) stats.emplace();
    while (window.pumpEvents() && !app::quitSignalled() && !e.quitRequested()) {
      game.frame(pacer.frameTicks());
      window.present();
      if (stats) stats->frame(window.drewLastFrame());
      pacer.wait(window, e.time().targetFrameRate());
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "courtline: %s\n", error.what());
    return 1;
  }
  e.quit();
  return 0;
}

// A quit signal stops the frames at once; no picture is written then.
int runScreenshot(game::Game& game, const app::Options& options) {
  std::string error;
  const bool written = engine::renderOffscreen(
      game.engine(), app::kPictureWidth, app::kPictureHeight, options.screenshotFrames,
      *options.screenshot, &error, [] { return app::quitSignalled(); });
  // The quit path in every case, so the stored values are written.
  game.engine().quit();
  if (!written) {
    std::fprintf(stderr, "courtline: %s\n", error.c_str());
    return 1;
  }
  return 0;
}

// Commands come from the script if one is given, otherwise from standard input. Replies go to
// standard output, so an unreadable script is reported there as JSON too, with status 2.
int runHeadless(game::Game& game, const app::Options& options) {
  app::Driver driver(game, std::cout, options.strict);
  if (!options.script) return driver.run(std::cin);
  std::ifstream script(*options.script);
  if (!script) {
    std::cout << nlohmann::json{{"error", "cannot read script " + options.script->string()}}.dump()
              << std::endl;
    return 2;
  }
  return driver.run(script);
}

}  // namespace

int main(int argc, char** argv) {
  app::Options options;
  try {
    options = app::parseOptions(argc, argv);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "courtline: %s\n%s", error.what(), app::usage().c_str());
    return 2;
  }
  if (options.help) {
    std::fputs(app::usage().c_str(), stdout);
    return 0;
  }
  if (options.assetsDir.empty()) options.assetsDir = COURTLINE_ASSETS_DIR;
  app::installQuitSignals();
  // Branches off before a game is built here, so autoplay takes precedence over the headless,
  // screenshot and window modes.
  if (options.autoplay) return app::runAutoplay(options);

  std::unique_ptr<game::Game> game;
  try {
    // A screenshot run is headless for the engine too, but the handlers below look at
    // `options.headless` alone, so its start-up errors go to stderr as plain text.
    game = std::make_unique<game::Game>(engine::EngineOptions{
        .dataDir = options.dataDir,
        .assetsDir = options.assetsDir,
        .seed = options.seed,
        .headless = options.headless || options.screenshot.has_value(),
        .clockStart = options.clock});
  } catch (const engine::DataDirInUse& error) {
    std::fprintf(stderr, "courtline: %s\n", error.what());
    return app::kExitDataDirInUse;
  } catch (const std::exception& error) {
    if (options.headless)
      std::cout << nlohmann::json{{"error", error.what()}}.dump() << std::endl;
    else
      std::fprintf(stderr, "courtline: %s\n", error.what());
    return 2;
  }
  // Headless is tested first: given both options, the driver runs and no screenshot is taken.
  const int status = options.headless     ? runHeadless(*game, options)
                     : options.screenshot ? runScreenshot(*game, options)
                                          : runWindow(*game, options);
  // The quit said what could not be saved; the exit status says it too.
  if (status == 0 && !game->engine().savedAtQuit()) return app::kExitNotSaved;
  return status;
}
