// A line never stops for good, whatever the finger does to it: a figure that loses its ball goes
// back to Idle from every ball state, a ball set free is never handed on, and every first figure
// is served again. Each case breaks a line of the stored court at the worst moment and then
// watches every figure.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>

#include "game/content/ShippedCourtFixture.h"
#include "game/court/Basketballer.h"
#include "game/court/Conditions.h"
#include "game/statemachine/StateMachine.h"

using namespace game;

namespace {

struct LinesKeepPlaying : test::StoredCourtFixture {
  // Column 0 holds a line of three, start row first; slot 11, diagonally ahead of the middle
  // figure, one the middle figure links to once the last is gone; slot 2 a figure alone (its
  // reach holds no figure). All of different levels.
  static constexpr size_t kFirst = 0, kMiddle = 5, kLast = 10, kBeside = 11, kLone = 2;

  std::string stateOn(size_t i) {
    Basketballer* figure = figureOn(i);
    return figure ? figure->getComponent<StateMachine>()->currentStateName() : "";
  }
  Conditions& flagsOn(size_t i) { return *figureOn(i)->conditions; }

  // Plays `seconds` on and says what went wrong: a figure in a ball state without a ball in
  // play for longer than a pass takes, or a start-row figure never served a ball.
  std::string watch(double seconds) {
    static const std::set<std::string> ballStates = {"GetPass", "IdleWithBall", "Pass", "Shoot"};
    std::map<const Basketballer*, int> ballless;  // frames in a row
    std::map<size_t, bool> served;                // start slot -> its figure caught a ball
    for (size_t i = 0; i < 5; ++i)
      if (figureOn(i)) served[i] = false;
    std::string fault;
    for (int frame = 0; frame < int(seconds * 60.0); ++frame) {
      frames(1);
      for (const auto& ref : control().players()) {
        const Basketballer* figure = ref.get();
        if (!Basketballer::IsLive(figure)) continue;
        const std::string& state = figure->getComponent<StateMachine>()->currentStateName();
        int& count = ballless[figure];
        count = ballStates.contains(state) && !figure->BallInPlay() ? count + 1 : 0;
        if (count == 3 * 60 && fault.empty())
          fault = "a level-" + std::to_string(figure->level) + " figure stuck in " + state +
                  " without a ball";
      }
      for (auto& [slot, caught] : served)
        if (stateOn(slot) == "GetPass") caught = true;
    }
    for (const auto& [slot, caught] : served)
      if (!caught && fault.empty()) fault = "start slot " + std::to_string(slot) + " never served";
    return fault;
  }
};

TEST_F(LinesKeepPlaying, ALineBrokenAtTheWorstMomentPlaysOn) {
  struct Case {
    const char* name;
    std::function<void(LinesKeepPlaying&)> breakLine;
  };
  const Case cases[] = {
      {"a brief press on the first figure while the middle one turns to pass",
       [](LinesKeepPlaying& t) {
         ASSERT_TRUE(t.runUntil([&] { return t.stateOn(kMiddle) == "Pass"; }, 20));
         t.pickUp(kFirst);
         t.frames(10);  // well under the shortest hold: it goes back
         t.release();
       }},
      {"the last figure picked up while the ball flies to it, the passer linking on at once",
       [](LinesKeepPlaying& t) {
         ASSERT_TRUE(t.runUntil(
             [&] {
               return t.stateOn(kMiddle) == "Pass" && t.flagsOn(kLast).haveABall;
             },
             20));
         t.pickUp(kLast);
         t.frames(10);
         t.release();
       }},
      {"the first figure swapped away while it catches its ball", [](LinesKeepPlaying& t) {
         ASSERT_TRUE(t.runUntil([&] { return t.stateOn(kFirst) == "Idle"; }, 20));
         t.pickUp(kLone);
         t.carryOver(kFirst);
         // Held over the first slot until the ball comes; the drop swaps the two mid-catch.
         ASSERT_TRUE(t.runUntil([&] { return t.stateOn(kFirst) == "GetPass"; }, 10));
         t.release();
         ASSERT_EQ(t.figureOn(kLone)->level, 0) << "swapped";
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    storeCourt({{kFirst, 0}, {kMiddle, 1}, {kLast, 2}, {kBeside, 4}, {kLone, 3}});
    c.breakLine(*this);
    if (HasFatalFailure()) return;
    EXPECT_EQ(watch(12), "");
  }
}

}  // namespace
