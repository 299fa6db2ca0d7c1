/*
 * Drives a game from start to finish: it reads a report, asks the policy for an action and turns
 * that into a driver command, until the simulated time is used up. Frames run inside those
 * commands, and a callback after each frame feeds the balance log. One game and one driver exist
 * at a time; a leave action destroys both and starts new ones on a later clock, while the elapsed
 * time carries on across them. The outer functions prepare the settings and data directory and
 * turn failures into exit codes.
 */
#include "app/autoplay/Autoplayer.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <optional>
#include <stdexcept>

#include "app/Driver.h"
#include "app/autoplay/BalanceLog.h"
#include "app/autoplay/Policy.h"
#include "engine/persist/DataDirLock.h"
#include "engine/persist/TemporaryDirectory.h"
#include "game/Game.h"
#include "game/economy/MoneyControlManager.h"
#include "game/report/GameReport.h"

namespace app::autoplay {

namespace {

constexpr long long kFramesPerSecond = 60;

float walletMoney(game::Game& game) {
  auto wallet = game::MoneyControlManager::Instance(game.engine().scene());
  return wallet ? wallet->currentMoney : 0.0f;
}

// Keeps references to the settings, policy and log, so all three must outlive it.
class Session {
 public:
  Session(const AutoplaySettings& settings, Policy& policy, BalanceLog& log)
      : settings_(settings), policy_(policy), log_(log) {}

  void play() {
    const double total = settings_.minutes * 60.0;
    start(settings_.engine.clockStart);
    log_.write(0, game::readGameReport(*game_), true);
    // The limit is tested between actions only, so a wait begun just before `total` still runs in
    // full.
    while (!stopped_ && elapsed() < total) {
      const CourtView view(game::readGameReport(*game_));
      const Action action = policy_.next(view, elapsed());
      perform(action, view, total);
    }
    // No game is left when a leave reached `total`, and that path has already quit.
    if (game_) quit();
  }

  // False once any quit of the run (at the end, or before a time away) could not save.
  bool saved() const { return saved_; }

 private:
  // With `offset_` 3600 and 90 frames played, this gives 3601.5.
  double elapsed() const { return offset_ + double(frame_) / double(kFramesPerSecond); }

  void start(std::optional<std::chrono::system_clock::time_point> clock) {
    engine::EngineOptions options = settings_.engine;
    options.clockStart = clock;
    game_ = std::make_unique<game::Game>(options);
    // The driver's own lines (a refused command) are for whoever watches the run.
    driver_ = std::make_unique<Driver>(*game_, std::cerr, false);
    frame_ = 0;
    // The loaded balance becomes the baseline before the callback is attached, so the first
    // watched frame is compared with it.
    log_.restartMoney(walletMoney(*game_));
    driver_->setAfterFrame([this] { afterFrame(); });
  }

  void afterFrame() {
    ++frame_;
    log_.watchMoney(walletMoney(*game_));
    // Frames are counted from the latest start, which may fall between whole seconds: with an
    // offset of 3600.25, frame 60 is 3601.25 and is logged as 3601.
    if (frame_ % kFramesPerSecond == 0)
      log_.write(std::round(elapsed()), game::readGameReport(*game_), true);
  }

  void command(const std::string& line) {
    driver_->execute(line);
    if (driver_->quitting()) stopped_ = true;
  }

  void perform(const Action& action, const CourtView& view, double total) {
    switch (action.kind) {
      case Action::Kind::Wait: {
        // 0.1 s becomes 6 frames. The minimum of one matters for tiny waits: 0.001 s rounds to 0
        // frames, and the play loop would then repeat without time moving.
        const long long frames = std::max(1LL, std::llround(action.seconds * kFramesPerSecond));
        command("frames " + std::to_string(frames));
        break;
      }
      case Action::Kind::Click: {
        const PurchaseView* bought = nullptr;
        for (const auto& p : view.purchases)
          if (p.button == action.button) bought = &p;
        // The view holds no track levels, so they are read from a fresh report on both sides of
        // the click. Only a rise counts as a purchase; buttons that belong to no track, such as
        // those of the menu, leave `bought` null and are not counted.
        const int before = bought ? level(game::readGameReport(*game_), bought->track) : 0;
        command("click " + action.button);
        if (bought && level(game::readGameReport(*game_), bought->track) > before)
          log_.countPurchase();
        break;
      }
      case Action::Kind::Drag: {
        command("drag " + std::to_string(action.from) + " " + std::to_string(action.to));
        // A figure that did not leave its slot was not picked up.
        const CourtView after(game::readGameReport(*game_));
        const SlotView* from = after.slot(action.from);
        const SlotView* before = view.slot(action.from);
        // The levels are optional, so a successful move shows as a change from, say, 2 to empty.
        // An unchanged source slot is reported to the policy along with the target, and no merge
        // is counted.
        if (from && before && from->level == before->level)
          policy_.dragFailed(action.from, action.to, view.time);
        else if (action.merge)
          log_.countMerge();
        break;
      }
      case Action::Kind::Leave:
        // The absence is cut to what remains of the run: at 7190 of 7200 seconds, a request for
        // 3600 becomes 10.
        leave(std::min(action.seconds, total - elapsed()), total);
        break;
    }
  }

  // The quit path, which says on stderr what it could not save.
  void quit() {
    // Needs a live game, so it has to come before `game_` is reset. `saved_` only ever goes from
    // true to false, so one failed save marks the whole run.
    game_->engine().quit();
    if (!game_->engine().savedAtQuit()) saved_ = false;
  }

  // Closes the app (the quit path stores everything) and starts it again `seconds` later.
  void leave(double seconds, double total) {
    // Read first, because the clock belongs to the engine that is about to be destroyed.
    const auto closedAt = game_->engine().wallClock().now();
    quit();
    // The driver was built on a reference to the game, so it goes first.
    driver_.reset();
    game_.reset();
    const double away = std::max(0.0, std::round(seconds));
    const double from = elapsed();
    // Leaving at 10 for 3 seconds writes lines for 11, 12 and 13.
    for (double t = 1; t <= away; ++t) log_.writeAway(from + t);
    // `frame_` still holds the old game's count here, so `elapsed()` would count that time twice
    // until `start()` sets it to zero.
    offset_ = from + away;
    // Rounding decides this near the end: with 9.5 seconds left the absence becomes 10 and the run
    // stops, with 9.4 it becomes 9 and the game starts again for the last 0.4.
    if (offset_ >= total) {
      stopped_ = true;
      return;
    }
    start(closedAt + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                         std::chrono::duration<double>(away)));
    policy_.restarted();
  }

  // A track the report does not list counts as level 0.
  static int level(const game::GameReport& report, const std::string& track) {
    for (const game::UpgradeReport& u : report.upgrades)
      if (u.name == track) return u.level;
    return 0;
  }

  const AutoplaySettings& settings_;
  Policy& policy_;
  BalanceLog& log_;
  std::unique_ptr<game::Game> game_;
  // Declared after `game_` so that it is destroyed before the game it refers to.
  std::unique_ptr<Driver> driver_;
  long long frame_ = 0;  // frames of the running game
  double offset_ = 0;    // simulated seconds before the running game started
  bool stopped_ = false;
  bool saved_ = true;
};

}  // namespace

int autoplay(const AutoplaySettings& settings) {
  std::unique_ptr<Policy> policy = makePolicy(settings.policy);
  if (!policy) {
    std::fprintf(stderr, "courtline: unknown autoplay policy '%s'\n", settings.policy.c_str());
    return 2;
  }
  try {
    BalanceLog log(settings.csv.string());
    Session session(settings, *policy, log);
    session.play();
    // Checked before the save result, so a failed log gives 2 even if a quit could not save
    // either.
    if (!log.good()) throw std::runtime_error("cannot write " + settings.csv.string());
    return session.saved() ? 0 : kExitNotSaved;
  } catch (const engine::DataDirInUse& error) {
    // This handler stands ahead of the general one so that a locked data directory returns its own
    // exit code.
    std::fprintf(stderr, "courtline: %s\n", error.what());
    return kExitDataDirInUse;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "courtline: %s\n", error.what());
    return 2;
  }
}

}  // namespace app::autoplay

namespace app {

// `options.autoplay` must be set, since it is dereferenced without a check.
int runAutoplay(const Options& options) {
  autoplay::AutoplaySettings settings{
      .policy = *options.autoplay,
      .minutes = double(options.playMinutes),
      .csv = options.csv,
      .engine = {.dataDir = options.dataDir,
                 .assetsDir = options.assetsDir,
                 .seed = options.seed,
                 .headless = true,
                 .clockStart = options.clock}};
  // The game syncs its store to disk on every change; a throw-away store is better kept in
  // memory, where a sync costs nothing.
  std::optional<engine::TemporaryDirectory> fresh;
  try {
    if (settings.engine.dataDir.empty()) {
      // `fresh` is declared outside the try block so that the directory lasts until the run below
      // has returned.
      fresh.emplace("courtline-autoplay", engine::TemporaryDirectory::Place::memory);
      settings.engine.dataDir = fresh->path();
    }
    std::filesystem::create_directories(settings.engine.dataDir);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "courtline: %s\n", error.what());
    return 2;
  }
  const int code = autoplay::autoplay(settings);
  return code;
}

}  // namespace app
