/*
 * Reads the driver's JSON state once into plain fields, then answers a policy's questions from
 * those fields alone. Nothing here refers back to the JSON or changes the game, so a view is a
 * snapshot that goes stale with the next frame. The pointers returned by the lookups point into
 * the view's own vectors and last only as long as it does.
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

// A null, which marks an empty slot or a figure with no next one, becomes an empty optional.
std::optional<int> optionalInt(const nlohmann::ordered_json& value) {
  if (value.is_number_integer()) return value.get<int>();
  return std::nullopt;
}
}  // namespace

// Keys read with at() are required and throw when missing; those read with value() fall back to a
// default.
CourtView::CourtView(const nlohmann::ordered_json& state) {
  time = state.value("realTime", 0.0);
  money = state.value("money", 0.0f);
  for (const auto& s : state.at("slots")) {
    SlotView slot;
    slot.index = s.at("index").get<int>();
    slot.row = s.at("area").get<int>();
    slot.level = optionalInt(s.at("level"));
    slot.first = s.at("first").get<bool>();
    slot.lineActive = s.at("lineActive").get<bool>();
    slot.after = optionalInt(s.at("after"));
    slots.push_back(slot);
  }
  // Columns by screen position within each row: the court's own order is not assumed.
  std::vector<std::pair<double, size_t>> byX;
  for (size_t i = 0; i < slots.size(); ++i) {
    const auto& screen = state.at("slots").at(i).at("screen");
    // A slot without a screen position is sorted by its place in the list instead.
    byX.emplace_back(screen.is_array() ? screen.at(0).get<double>() : double(i), i);
  }
  std::sort(byX.begin(), byX.end());
  std::map<int, int> nextColumn;
  // Walks the slots from left to right with one counter per row: three slots of a row at x 300,
  // 100 and 200 get columns 2, 0 and 1.
  for (const auto& [x, i] : byX) slots[i].column = nextColumn[slots[i].row]++;

  for (const auto& u : state.at("upgrades")) {
    const std::string name = u.at("name").get<std::string>();
    auto button = std::find_if(std::begin(kTrackButtons), std::end(kTrackButtons),
                               [&](const TrackButton& b) { return b.track == name; });
    // A track without a known button cannot be bought by clicking, so it is left out of the
    // purchases.
    if (button == std::end(kTrackButtons)) continue;
    purchases.push_back({name, std::string(button->button), u.at("price").get<float>(),
                         u.at("max").get<bool>()});
  }
  for (const auto& b : state.at("buttons")) buttons.push_back(b.get<std::string>());
  // Without tutorial data the tutorial counts as played, so policies go straight to normal play.
  if (auto t = state.find("tutorial"); t != state.end()) {
    tutorialPlayed = t->value("played", true);
    for (const auto& step : t->value("steps", nlohmann::ordered_json::array()))
      tutorialSteps.push_back(step.get<bool>());
  }
  offlinePanel = state.at("offline").value("panel", false);
  dunkActive = state.at("dunk").value("active", false);
}

bool CourtView::canClick(const std::string& button) const {
  return std::find(buttons.begin(), buttons.end(), button) != buttons.end();
}

bool CourtView::affordable(const PurchaseView& p) const {
  return !p.max && p.price <= money && canClick(p.button);
}

// At equal prices the one listed first wins.
const PurchaseView* CourtView::cheapestAffordable() const {
  const PurchaseView* best = nullptr;
  for (const auto& p : purchases)
    if (affordable(p) && (!best || p.price < best->price)) best = &p;
  return best;
}

const PurchaseView* CourtView::purchase(const std::string& track) const {
  for (const auto& p : purchases)
    if (p.track == track) return &p;
  return nullptr;
}

// Looks at pairs of equal level and keeps the lowest. With level 2 figures in slot 1 (row 0) and
// slot 6 (row 2) the move is 6 to 1; if 6 is unpickable, it is 1 to 6.
std::optional<CourtView::Merge> CourtView::mergeable(const std::set<int>& unpickable) const {
  std::optional<Merge> best;
  int bestLevel = kTopLevel;
  for (const auto& a : slots) {
    // The bound starts at the top level, which rules out top figures, and drops with each find, so
    // only a strictly lower level replaces a pair.
    if (!a.level || *a.level >= bestLevel) continue;
    for (const auto& b : slots) {
      if (b.index == a.index || b.level != a.level) continue;
      // The figure nearer the start row (or the one in a line) stays where it is.
      const bool aStays =
          a.row < b.row ||
          (a.row == b.row && (a.lineActive > b.lineActive ||
                              (a.lineActive == b.lineActive && a.index < b.index)));
      // The loops meet each pair in both orders; the index tie-break lets exactly one of them
      // through.
      if (!aStays) continue;
      const bool aFree = !unpickable.count(a.index), bFree = !unpickable.count(b.index);
      // One figure has to be picked up, so a pair with both slots unpickable is no use.
      if (!aFree && !bFree) continue;
      best = bFree ? Merge{b.index, a.index} : Merge{a.index, b.index};
      bestLevel = *a.level;
      break;
    }
  }
  return best;
}

// Starts at each first figure and follows the passes: slot 0 passing to 4 and 4 to 7 gives a
// length of 3.
std::vector<int> CourtView::lineLengths() const {
  std::vector<int> lengths;
  for (const auto& s : slots) {
    if (!s.first || !s.level) continue;
    int length = 1;
    // A line visits each slot once; the bound keeps a bad link from looping.
    for (const SlotView* at = &s; at->after && length <= int(slots.size()); ++length) {
      at = slot(*at->after);
      // A link to a slot that does not exist ends the line without being counted.
      if (!at) break;
    }
    lengths.push_back(length);
  }
  return lengths;
}

// Takes the index as a position in the vector, so the state has to list its slots in index order
// from 0. Out of range gives null.
const SlotView* CourtView::slot(int index) const {
  if (index < 0 || size_t(index) >= slots.size()) return nullptr;
  return &slots[size_t(index)];
}

// Null for a place off the court, such as column -1, so callers can probe neighbours without
// checking bounds.
const SlotView* CourtView::at(int row, int column) const {
  for (const auto& s : slots)
    if (s.row == row && s.column == column) return &s;
  return nullptr;
}

// Highest row number plus one, or 0 for a court without slots.
int CourtView::rows() const {
  int n = 0;
  for (const auto& s : slots) n = std::max(n, s.row + 1);
  return n;
}

int CourtView::columns() const {
  int n = 0;
  for (const auto& s : slots) n = std::max(n, s.column + 1);
  return n;
}

}  // namespace app::autoplay
