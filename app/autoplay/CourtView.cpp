/*
 * Copies a game report into plain slots, purchases and buttons, then answers a policy's questions
 * from that copy alone. Construction does the interpreting: it works out screen columns and pairs
 * upgrade tracks with their buttons. The queries change nothing, so a view goes stale once the
 * game moves on and a new one has to be built. Returned pointers lead into the view's own vectors
 * and last no longer than it does.
 */
#include "app/autoplay/CourtView.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <string_view>

namespace app::autoplay {

namespace {
// The HUD button that buys each upgrade track, as a player reads the labels.
struct TrackButton {
  std::string_view track;
  std::string_view button;
};
constexpr TrackButton kTrackButtons[] = {{"PlayerInc", "BuyButton"},
                                         {"SpeedInc", "SpeedUpgradeButton"},
                                         {"IncomeInc", "IncomeUpgradeButton"}};
}  // namespace

CourtView::CourtView(const game::GameReport& report) {
  time = report.realTime;
  money = report.money;
  for (const game::SlotReport& s : report.slots) {
    SlotView slot;
    slot.index = int(s.index);
    slot.row = s.area;
    slot.level = s.level;
    slot.first = s.first;
    slot.lineActive = s.lineActive;
    if (s.after) slot.after = int(*s.after);
    slots.push_back(slot);
  }
  // Columns by screen position within each row: the court's own order is not assumed.
  std::vector<std::pair<double, size_t>> byX;
  for (size_t i = 0; i < slots.size(); ++i) {
    const auto& screen = report.slots[i].screen;
    // A slot without a screen position is sorted by its place in the report instead.
    byX.emplace_back(screen ? (*screen)[0] : double(i), i);
  }
  std::sort(byX.begin(), byX.end());
  std::map<int, int> nextColumn;
  // One pass over all slots in x order, with a separate counter per row: row 0 at x 300 and 100
  // gets columns 1 and 0, while row 1 at x 200 gets its own column 0.
  for (const auto& [x, i] : byX) slots[i].column = nextColumn[slots[i].row]++;

  for (const game::UpgradeReport& u : report.upgrades) {
    auto button = std::find_if(std::begin(kTrackButtons), std::end(kTrackButtons),
                               [&](const TrackButton& b) { return b.track == u.name; });
    // A track without a known button is dropped, so no policy gets to see it as a purchase.
    if (button == std::end(kTrackButtons)) continue;
    purchases.push_back({u.name, std::string(button->button), u.price, u.max});
  }
  buttons = report.buttons;
  tutorialPlayed = report.tutorial.played;
  tutorialSteps.assign(report.tutorial.steps.begin(), report.tutorial.steps.end());
  offlinePanel = report.offline.panel;
  dunkActive = report.dunk.active;
}

bool CourtView::canClick(const std::string& button) const {
  return std::find(buttons.begin(), buttons.end(), button) != buttons.end();
}

// A price equal to the balance is affordable, but the button must also be on show.
bool CourtView::affordable(const PurchaseView& p) const {
  return !p.max && p.price <= money && canClick(p.button);
}

const PurchaseView* CourtView::cheapestAffordable() const {
  const PurchaseView* best = nullptr;
  // On equal prices the strict comparison keeps the track listed first.
  for (const auto& p : purchases)
    if (affordable(p) && (!best || p.price < best->price)) best = &p;
  return best;
}

const PurchaseView* CourtView::purchase(const std::string& track) const {
  for (const auto& p : purchases)
    if (p.track == track) return &p;
  return nullptr;
}

std::optional<CourtView::Merge> CourtView::mergeable(const std::set<int>& unpickable) const {
  std::optional<Merge> best;
  // Starting at the top level shuts out figures that cannot merge. The strict test below then lets
  // only a lower level replace a pair already found, so the first pair of a level wins.
  int bestLevel = kTopLevel;
  for (const auto& a : slots) {
    if (!a.level || *a.level >= bestLevel) continue;
    for (const auto& b : slots) {
      if (b.index == a.index || b.level != a.level) continue;
      // The figure nearer the start row (or the one in a line) stays where it is.
      const bool aStays =
          a.row < b.row ||
          (a.row == b.row && (a.lineActive > b.lineActive ||
                              (a.lineActive == b.lineActive && a.index < b.index)));
      // Each pair turns up in both orders; only the one where `a` is the figure to stay goes on.
      if (!aStays) continue;
      const bool aFree = !unpickable.count(a.index), bFree = !unpickable.count(b.index);
      if (!aFree && !bFree) continue;
      // For equal figures in rows 0 and 2, the one in row 2 moves. If only that one cannot be
      // picked up, the direction is reversed; if neither can, the pair was skipped above.
      best = bFree ? Merge{b.index, a.index} : Merge{a.index, b.index};
      bestLevel = *a.level;
      break;
    }
  }
  return best;
}

std::vector<int> CourtView::lineLengths() const {
  std::vector<int> lengths;
  for (const auto& s : slots) {
    if (!s.first || !s.level) continue;
    int length = 1;
    // A line visits each slot once; the bound keeps a bad link from looping.
    for (const SlotView* at = &s; at->after && length <= int(slots.size()); ++length) {
      at = slot(*at->after);
      // Leaves before the count is raised, so a link to a slot that does not exist adds nothing.
      if (!at) break;
    }
    lengths.push_back(length);
  }
  return lengths;
}

// Uses the index as a position in `slots`, which relies on the report listing slots in index order
// from 0.
const SlotView* CourtView::slot(int index) const {
  if (index < 0 || size_t(index) >= slots.size()) return nullptr;
  return &slots[size_t(index)];
}

// Null for a place off the court, so callers can probe column -1 or a row past the last without
// checking first.
const SlotView* CourtView::at(int row, int column) const {
  for (const auto& s : slots)
    if (s.row == row && s.column == column) return &s;
  return nullptr;
}

int CourtView::rows() const {
  int n = 0;
  for (const auto& s : slots) n = std::max(n, s.row + 1);
  return n;
}

// The width of the widest row; a narrower row has no slot at the higher columns. An empty court
// gives 0.
int CourtView::columns() const {
  int n = 0;
  for (const auto& s : slots) n = std::max(n, s.column + 1);
  return n;
}

}  // namespace app::autoplay
