#include "app/autoplay/Policy.h"

#include <cmath>
#include <cstdlib>
#include <optional>

namespace app::autoplay {

namespace {

// The screens every player gets past before the court: the welcome-back panel (which covers
// the menu: its claim button comes after a moment), the menu, a finished level.
std::optional<Action> screens(const CourtView& view) {
  if (view.offlinePanel)
    return view.canClick("ClaimButton") ? Action::click("ClaimButton") : Action::wait(0.1);
  for (const char* button : {"TapToPlayButton", "NextLevelButton", "RetryButton"})
    if (view.canClick(button)) return Action::click(button);
  return std::nullopt;
}

bool tutorialRunning(const CourtView& view) { return !view.tutorialPlayed; }

bool tutorialStep(const CourtView& view, size_t step) {
  return step < view.tutorialSteps.size() && view.tutorialSteps[step];
}

// The tutorial's last step: the figure bought last goes in front of the merged one, which the
// hand shows and which cannot be picked up meanwhile.
std::optional<Action> tutorialLink(const CourtView& view) {
  if (!tutorialRunning(view) || !tutorialStep(view, 3) || tutorialStep(view, 4))
    return std::nullopt;
  const SlotView* merged = nullptr;
  const SlotView* bought = nullptr;
  for (const auto& s : view.slots) {
    if (s.level == 1) merged = &s;
    if (s.level == 0) bought = &s;
  }
  if (!merged || !bought) return std::nullopt;
  for (int dc : {0, -1, 1}) {
    const SlotView* ahead = view.at(merged->row + 1, merged->column + dc);
    if (ahead && !ahead->level) return Action::drag(bought->index, ahead->index, false);
  }
  return std::nullopt;
}

// Moves that tidy the court: a figure off every line goes where it lengthens one, or onto an
// empty start slot so that a new line begins. Slots that refused a drop lately are passed over.
std::optional<Action> tidy(const CourtView& view, const std::set<int>& unpickable,
                           const std::set<int>& refused) {
  const SlotView* idle = nullptr;
  for (const auto& s : view.slots)
    if (s.level && !s.lineActive && !unpickable.count(s.index) && (!idle || s.row > idle->row))
      idle = &s;
  if (!idle) return std::nullopt;
  auto open = [&](const SlotView* s) { return s && !s->level && !refused.count(s->index); };
  for (const auto& s : view.slots)
    if (s.row == 0 && open(&s)) return Action::drag(idle->index, s.index, false);
  // The empty slot one row past a line's last figure, diagonally or straight ahead.
  for (const auto& end : view.slots) {
    if (!end.level || !end.lineActive || end.after || end.index == idle->index) continue;
    for (int dc : {0, -1, 1}) {
      const SlotView* next = view.at(end.row + 1, end.column + dc);
      if (open(next)) return Action::drag(idle->index, next->index, false);
    }
  }
  return std::nullopt;
}

// How a first-time player moves on the court: the tutorial's link first, then a merge of equal
// figures, a figure moved to fill the start row or lengthen a line, else whatever it can afford.
Action firstTimeMove(const CourtView& view, const std::set<int>& stuck,
                     const std::set<int>& refused, double thinkSeconds) {
  if (view.dunkActive) return Action::wait(thinkSeconds);  // the court is out of reach
  if (auto link = tutorialLink(view)) return *link;
  if (auto merge = view.mergeable(stuck)) return Action::drag(merge->from, merge->to, true);
  if (auto move = tidy(view, stuck, refused)) return *move;
  if (const PurchaseView* p = view.cheapestAffordable()) return Action::click(p->button);
  return Action::wait(thinkSeconds);
}

// A first-time player: follows the tutorial, then merges equal figures, keeps the start row
// filled and the lines long, and buys whatever it can afford, with a moment between moves.
class NewPlayer : public Policy {
 public:
  Action next(const CourtView& view, double) override {
    if (auto a = screens(view)) return *a;
    return firstTimeMove(view, unpickable(view.time), refused(view.time), kThinkSeconds);
  }

 private:
  static constexpr double kThinkSeconds = 0.5;
};

// Always the cheapest thing it can do at once: a merge costs nothing, else the cheapest
// purchase; it never saves up and never rearranges the court. The tutorial, which hides the buy
// buttons until its moves are made, it plays as a new player does.
class Greedy : public Policy {
 public:
  Action next(const CourtView& view, double) override {
    if (auto a = screens(view)) return *a;
    const std::set<int> stuck = unpickable(view.time);
    if (tutorialRunning(view)) return firstTimeMove(view, stuck, refused(view.time), kPollSeconds);
    if (view.dunkActive) return Action::wait(kPollSeconds);
    if (auto merge = view.mergeable(stuck)) return Action::drag(merge->from, merge->to, true);
    if (const PurchaseView* p = view.cheapestAffordable()) return Action::click(p->button);
    return Action::wait(kPollSeconds);
  }

 private:
  static constexpr double kPollSeconds = 0.1;
};

// Plays the tutorial, then only comes back once an hour to claim what the court earned while
// the app was closed.
class Idle : public Policy {
 public:
  Action next(const CourtView& view, double sinceStart) override {
    if (auto a = screens(view)) return *a;
    if (tutorialRunning(view))
      return firstTimeMove(view, unpickable(view.time), refused(view.time), 0.5);
    // It stays a few seconds, long enough for a claim to pay out, then closes the app.
    if (!leftAt_) leftAt_ = view.time;
    if (view.time - *leftAt_ < kStaySeconds) return Action::wait(0.5);
    const double nextHour = (std::floor(sinceStart / kAwaySeconds) + 1) * kAwaySeconds;
    return Action::leave(nextHour - sinceStart);
  }
  void restarted() override {
    Policy::restarted();
    leftAt_.reset();
  }

 private:
  static constexpr double kAwaySeconds = 3600;
  static constexpr double kStaySeconds = 5;
  std::optional<double> leftAt_;  // when it had done all it came for
};

}  // namespace

std::set<int> Policy::until(const std::map<int, double>& slots, double time) {
  std::set<int> open;
  for (const auto& [slot, until] : slots)
    if (until > time) open.insert(slot);
  return open;
}

std::unique_ptr<Policy> makePolicy(std::string_view name) {
  if (name == "new-player") return std::make_unique<NewPlayer>();
  if (name == "greedy") return std::make_unique<Greedy>();
  if (name == "idle") return std::make_unique<Idle>();
  return nullptr;
}

std::vector<std::string> policyNames() { return {"new-player", "greedy", "idle"}; }

}  // namespace app::autoplay
