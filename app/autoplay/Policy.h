#pragma once
// How an autoplayer decides: each policy looks at the court and names the one thing it does next,
// the way a player's hand would do it (a click on a button, a drag from slot to slot), or waits.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/autoplay/CourtView.h"

namespace app::autoplay {

struct Action {
  enum class Kind { Wait, Click, Drag, Leave };
  Kind kind = Kind::Wait;
  std::string button;    // Click
  int from = 0, to = 0;  // Drag: slot numbers
  bool merge = false;    // Drag: onto a figure of the same level
  double seconds = 0;    // Wait: how long; Leave: how long the app stays closed

  static Action wait(double seconds) { return {Kind::Wait, {}, 0, 0, false, seconds}; }
  static Action click(std::string button) { return {Kind::Click, std::move(button), 0, 0, false, 0}; }
  static Action drag(int from, int to, bool merge) { return {Kind::Drag, {}, from, to, merge, 0}; }
  static Action leave(double seconds) { return {Kind::Leave, {}, 0, 0, false, seconds}; }
};

class Policy {
 public:
  virtual ~Policy() = default;
  // The next action at `view`; `sinceStart` is the simulated time of the whole run, restarts
  // and time away included.
  virtual Action next(const CourtView& view, double sinceStart) = 0;
  // Called when the app has been started again after time away.
  virtual void restarted() {
    unpickable_.clear();
    refused_.clear();
  }
  // The drag from `from` to `to` at `time` left the figure where it was: the figure is left
  // alone a moment, and the target slot, which may refuse drops, a while longer.
  void dragFailed(int from, int to, double time) {
    unpickable_[from] = time + kRetrySeconds;
    refused_[to] = time + kRefusedSeconds;
  }

 protected:
  std::set<int> unpickable(double time) const { return until(unpickable_, time); }
  std::set<int> refused(double time) const { return until(refused_, time); }

 private:
  static std::set<int> until(const std::map<int, double>& slots, double time);
  static constexpr double kRetrySeconds = 3;
  static constexpr double kRefusedSeconds = 30;
  std::map<int, double> unpickable_;  // slot -> until when
  std::map<int, double> refused_;     // slot -> until when
};

// "new-player", "greedy" and "idle"; none for any other name.
std::unique_ptr<Policy> makePolicy(std::string_view name);
std::vector<std::string> policyNames();

}  // namespace app::autoplay
