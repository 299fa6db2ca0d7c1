#pragma once
// The autoplayer's record: one CSV line per simulated second of what a balance report reads
// (money, income, the figures and lines on the court, upgrades, dunks, the reward track, what the
// player bought and merged). Money is watched every frame, so income and spending are told apart
// even when a purchase and a payment fall in the same second.
#include <deque>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/autoplay/CourtView.h"
#include "game/report/GameReport.h"

namespace app::autoplay {

class BalanceLog {
 public:
  // Throws std::runtime_error when `path` cannot be written.
  explicit BalanceLog(const std::string& path);

  // The wallet's balance after a frame; rises are income, drops are purchases.
  void watchMoney(float money);
  // The wallet of a freshly started game (its balance is not income).
  void restartMoney(float money);
  void countPurchase() { ++purchases_; }
  void countMerge() { ++merges_; }
  // One line at `time` seconds since the run began; `running` is false while the app is closed.
  void write(double time, const game::GameReport& report, bool running);
  // The last line again at `time`, for a second the app was closed.
  void writeAway(double time);
  bool good() const { return bool(out_); }

 private:
  void header(const game::GameReport& report);

  std::ofstream out_;
  bool headerWritten_ = false;
  std::vector<std::string> tracks_;
  std::optional<float> lastMoney_;
  double earned_ = 0;
  int purchases_ = 0;
  int merges_ = 0;
  int lastPurchases_ = 0;
  int lastMerges_ = 0;
  std::deque<double> earnedBySecond_;  // the last minute of lines, oldest first
  std::optional<game::GameReport> last_;
};

}  // namespace app::autoplay
