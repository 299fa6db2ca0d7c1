/*
 * Turns the balances and counters gathered between lines into CSV rows. Every rise in the balance
 * is added to a running total, and each row derives its income from how far that total moved over
 * the rows of the last minute. The first row written also writes the header, which fixes the order
 * of the upgrade columns. The latest report is kept so that rows for a closed app can repeat it.
 */
#include "app/autoplay/BalanceLog.h"

#include <cstdio>
#include <stdexcept>

namespace app::autoplay {

namespace {
std::string fixed(double value, int decimals) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  return buffer;
}
}  // namespace

BalanceLog::BalanceLog(const std::string& path) : out_(path) {
  if (!out_) throw std::runtime_error("cannot write " + path);
}

// Balances of 100, 130, 90 and 95 earn 30 + 5 = 35. The first balance seen only sets the baseline.
void BalanceLog::watchMoney(float money) {
  if (lastMoney_ && money > *lastMoney_) earned_ += double(money) - double(*lastMoney_);
  lastMoney_ = money;
}

void BalanceLog::restartMoney(float money) { lastMoney_ = money; }

void BalanceLog::header(const game::GameReport& report) {
  out_ << "time,money,income_per_minute,earned";
  for (int level = 0; level <= kTopLevel; ++level) out_ << ",level_" << level;
  out_ << ",figures,lines,line_lengths";
  for (const game::UpgradeReport& u : report.upgrades) {
    // The names are kept because later rows look levels up by them, so the columns hold their
    // order even if a report lists its tracks differently.
    tracks_.push_back(u.name);
    out_ << "," << tracks_.back();
  }
  out_ << ",dunks,track_period,track_fill,purchases,merges,opportunity,tutorial_step,"
          "tutorial_done,running\n";
  headerWritten_ = true;
}

void BalanceLog::write(double time, const game::GameReport& report, bool running) {
  if (!headerWritten_) header(report);
  const CourtView view(report);
  earnedBySecond_.push_back(earned_);
  // 61 totals span 60 one-second steps, so back minus front is one minute's income. Before that
  // many rows exist it covers only the time so far and is not scaled up; the first row shows 0.
  if (earnedBySecond_.size() > 61) earnedBySecond_.pop_front();

  int perLevel[kTopLevel + 1] = {};
  int figures = 0;
  for (const auto& s : view.slots)
    if (s.level && *s.level >= 0 && *s.level <= kTopLevel) {
      ++perLevel[*s.level];
      ++figures;
    }
  std::string lengths;
  const std::vector<int> lines = view.lineLengths();
  for (size_t i = 0; i < lines.size(); ++i) lengths += (i ? " " : "") + std::to_string(lines[i]);

  // Something to do this second: a purchase it can afford, a merge, or one it made since the
  // last line. A closed app offers nothing.
  const bool acted = purchases_ != lastPurchases_ || merges_ != lastMerges_;
  const bool opportunity =
      running && (acted || view.cheapestAffordable() != nullptr || view.mergeable().has_value());
  // Updated only after `acted` has compared them, so each purchase or merge marks one row.
  lastPurchases_ = purchases_;
  lastMerges_ = merges_;
  int step = 0;
  for (bool reached : view.tutorialSteps) step += reached ? 1 : 0;

  out_ << fixed(time, 0) << "," << fixed(view.money, 2) << ","
       << fixed(earnedBySecond_.back() - earnedBySecond_.front(), 2) << "," << fixed(earned_, 2);
  for (int n : perLevel) out_ << "," << n;
  out_ << "," << figures << "," << lines.size() << "," << lengths;
  // A track missing from this report is written as 0, which keeps the row aligned with the header.
  for (const std::string& track : tracks_) {
    int level = 0;
    for (const game::UpgradeReport& u : report.upgrades)
      if (u.name == track) level = u.level;
    out_ << "," << level;
  }
  const game::RewardTrackReport& track = report.rewardTrack;
  out_ << "," << report.dunk.count << "," << track.index << "," << fixed(double(track.fill), 3)
       << "," << purchases_ << "," << merges_ << "," << int(opportunity) << "," << step << ","
       << int(view.tutorialPlayed) << "," << int(running) << "\n";
  // `writeAway` passes in `*last_` itself, and the address test avoids copying the report onto
  // itself.
  if (!last_ || &report != &*last_) last_ = report;
}

// Writes nothing before the first regular row. Each repeated row still adds an unchanged total to
// the income window, so the income column sinks to 0 during a long absence.
void BalanceLog::writeAway(double time) {
  if (last_) write(time, *last_, false);
}

}  // namespace app::autoplay
