#pragma once
// What the autoplayer sees of the game at one moment: the game's report read into the few
// things a player looks at (the court, the money, the prices, the buttons on show).
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "game/report/GameReport.h"

namespace app::autoplay {

struct SlotView {
  int index = 0;
  int row = 0;     // the slot's area: 0 is the start row, rising towards the hoop
  int column = 0;  // left to right on the screen within its row
  std::optional<int> level;
  bool first = false;  // the first figure of a line
  bool lineActive = false;
  std::optional<int> after;  // the slot of the figure this one passes to
};

struct PurchaseView {
  std::string track;   // the upgrade track's name
  std::string button;  // the button that buys it
  float price = 0;
  bool max = false;
};

// Figure levels run from 0 to this one, which merges no further.
inline constexpr int kTopLevel = 7;

struct CourtView {
  double time = 0;  // real seconds of this run
  float money = 0;
  std::vector<SlotView> slots;
  std::vector<PurchaseView> purchases;
  std::vector<std::string> buttons;  // active and interactable now
  bool tutorialPlayed = true;
  std::vector<bool> tutorialSteps;
  bool offlinePanel = false;
  bool dunkActive = false;

  explicit CourtView(const game::GameReport& report);

  bool canClick(const std::string& button) const;
  // Whether `purchase` could be bought with a click now.
  bool affordable(const PurchaseView& purchase) const;
  // The cheapest purchase a click buys now, if any.
  const PurchaseView* cheapestAffordable() const;
  const PurchaseView* purchase(const std::string& track) const;
  // Two figures of one level below the top: the slots of the pair to merge, if any. The pair of
  // the lowest level comes first, and within it the figure further from the start row moves,
  // unless it stands on one of the `unpickable` slots.
  struct Merge {
    int from;
    int to;
  };
  std::optional<Merge> mergeable(const std::set<int>& unpickable = {}) const;
  // The lengths of the court's lines, each from its first figure along the passes.
  std::vector<int> lineLengths() const;
  const SlotView* slot(int index) const;
  const SlotView* at(int row, int column) const;
  int rows() const;
  int columns() const;
};

}  // namespace app::autoplay
