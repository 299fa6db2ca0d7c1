// A long press: held long enough in real time it fires once; released early or slid off, never.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LongPress.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

// The label is 200x100 about the screen centre, so it spans x 440..640 and y 910..1010: the press
// at {540, 960} lands on it and the slide to {100, 100} leaves it.
TEST(LongPress, FiresOnceAfterItsSecondsOfRealTimeUnlessReleasedOrSlidOff) {
  Engine engine{EngineOptions{}};
  int fired = 0;
  engine.scene().load([&](Scene& s) {
    Object& canvas = s.createObject("Canvas");
    canvas.addComponent<Canvas>();
    Object& label = s.createObject("Label", &canvas.transform());
    label.addComponent<RectTransform>().place({0.5f, 0.5f}, {200, 100});
    label.addComponent<Image>();
    auto& hold = label.addComponent<LongPress>();
    hold.seconds = 0.5f;
    hold.onLongPress.subscribe([&fired] { ++fired; });
  });
  auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) engine.runFrame(kHeadlessFrame);
  };
  Input& in = engine.input();
  engine.time().setTimeScale(0);  // a paused game still opens on a long press
  struct Case {
    int heldFrames;
    bool slideOff;
    int fired;
  };
  // The half second has to fall between 20 and 40 held frames. The 120-frame case goes on holding
  // long after the first firing to show that it does not repeat.
  for (Case c : {Case{20, false, 0}, Case{40, true, 0}, Case{40, false, 1}, Case{120, false, 1}}) {
    fired = 0;
    in.injectPointer(true, {540, 960});
    frames(1);
    if (c.slideOff) {
      in.injectPointerPosition({100, 100});
      frames(1);
    }
    frames(c.heldFrames);
    // Releasing at the current position keeps a slid-off pointer off the label; the original press
    // point would bring it back over.
    in.injectPointer(false, in.pointerPosition());
    frames(1);
    EXPECT_EQ(fired, c.fired) << c.heldFrames << (c.slideOff ? " slid off" : "");
  }
}
