// The per-frame picture of the pointer and keys that injection produces.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"

using namespace engine;

namespace {

// Injects pointer and key events between frames and checks what each following frame reports.
// Injection only queues a change: the state read by a test moves on when frame() runs, so every
// check comes after one. The pointer's three flags are packed into a short string, which lets a
// whole run of frames be compared at once.
struct InputTest : ::testing::Test {
  Engine engine{EngineOptions{}};
  // Bound to the engine above, which must stay declared first because members are initialised in
  // order.
  Input& input = engine.input();
  void frame() { engine.runFrame(kHeadlessFrame); }
  // pressed / held / released as a three-letter string, '-' for false.
  std::string pointer() const {
    return std::string(input.pointerPressed() ? "P" : "-") + (input.pointerHeld() ? "H" : "-") +
           (input.pointerReleased() ? "R" : "-");
  }
};

}  // namespace

TEST_F(InputTest, PointerPressedOnlyOnTheFrameAfterInjection) {
  std::vector<std::string> frames;
  auto run = [&] {
    frame();
    frames.push_back(pointer());
  };
  // A frame before any injection shows the idle state, the first "---" expected below.
  run();
  input.injectPointer(true, {100, 200});
  run();  // N: pressed
  run();
  input.injectPointerPosition({150, 250});
  run();
  EXPECT_EQ(input.pointerPosition(), vec2(150, 250));
  // The release carries its own position, which replaces the last move and stays after the button
  // is up.
  input.injectPointer(false, {160, 260});
  run();
  run();
  EXPECT_EQ(frames, (std::vector<std::string>{"---", "PH-", "-H-", "-H-", "--R", "---"}));
  EXPECT_EQ(input.pointerPosition(), vec2(160, 260));
}

TEST_F(InputTest, TransitionsInjectedBetweenTwoFramesAreSpreadOverFrames) {
  input.injectPointer(true, {10, 10});
  input.injectPointerPosition({20, 20});
  input.injectPointer(false, {30, 30});
  // Three transitions need three frames, since one frame shows at most one of them; the fourth
  // frame has nothing left to apply and reports a plain hold.
  input.injectPointer(true, {40, 40});
  std::vector<std::string> frames;
  std::vector<vec2> positions;
  for (int i = 0; i < 4; ++i) {
    frame();
    frames.push_back(pointer());
    positions.push_back(input.pointerPosition());
  }
  // The move after the press is seen with the press; the release and the second press wait.
  EXPECT_EQ(frames, (std::vector<std::string>{"PH-", "--R", "PH-", "-H-"}));
  // Positions wait with their transitions: the first frame stops at 20, although 30 and 40 were
  // already injected.
  EXPECT_EQ(positions, (std::vector<vec2>{{20, 20}, {30, 30}, {40, 40}, {40, 40}}));
}

TEST_F(InputTest, KeysPressHoldAndQuickTap) {
  input.injectKey("L", true);
  input.injectKey("L", false);  // a tap within one frame
  input.injectKey("Escape", true);
  input.injectKey("Escape", true);  // a repeat changes nothing
  frame();
  EXPECT_TRUE(input.keyPressed("L"));
  EXPECT_TRUE(input.keyPressed("Escape"));
  frame();
  // The tap was still reported as pressed one frame earlier, so a quick tap is not lost, yet it
  // does not linger.
  EXPECT_FALSE(input.keyHeld("L"));
  EXPECT_FALSE(input.keyPressed("Escape"));
  EXPECT_TRUE(input.keyHeld("Escape"));
  EXPECT_FALSE(input.keyPressed("K"));
}

TEST_F(InputTest, AxesFromArrowsAndLetters) {
  struct Case {
    std::vector<std::string> held;
    float horizontal, vertical;
  };
  const std::vector<Case> cases = {
      {{}, 0, 0},
      {{"Left"}, -1, 0},
      {{"D"}, 1, 0},
      {{"Left", "Right"}, 0, 0},
      {{"A", "Left"}, -1, 0},  // two keys for one direction do not add up
      {{"Up", "S"}, 0, 0},
      {{"W", "Right"}, 1, 1},
      {{"Down"}, 0, -1},
  };
  for (const Case& c : cases) {
    for (const auto& key : c.held) input.injectKey(key, true);
    frame();
    EXPECT_EQ(input.axis("Horizontal"), c.horizontal) << testing::PrintToString(c.held);
    EXPECT_EQ(input.axis("Vertical"), c.vertical) << testing::PrintToString(c.held);
    // Keys stay down until released, so without this and the frame after it they would leak into
    // the next case.
    for (const auto& key : c.held) input.injectKey(key, false);
    frame();
  }
  EXPECT_EQ(input.axis("Mouse X"), 0.0f);
}

TEST_F(InputTest, ClaimLastsOneFrame) {
  input.injectPointer(true, {5, 5});
  frame();
  input.claimPointer();
  EXPECT_TRUE(input.pointerClaimed());
  frame();
  EXPECT_FALSE(input.pointerClaimed());
}
