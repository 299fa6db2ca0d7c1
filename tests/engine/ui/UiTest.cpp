// Layout, hit-testing and pointer delivery of the user interface, all headless.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Panel.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Ui.h"

using namespace engine;

namespace {

// Gives each test its own engine and the helpers to fill it. Tests call build once, then drive the
// pointer and run frames by hand. Positions are in pixels of the default 1080x1920 screen, where
// anchor {0, 0} is the point {0, 0} and {1, 1} is {1080, 1920}.
struct UiScene : ::testing::Test {
  Engine engine{EngineOptions{}};
  // Null until build has run; set before the callback is called, so that the callback can use it
  // as a parent.
  Object* canvas = nullptr;

  void frame() { engine.runFrame(kHeadlessFrame); }
  // The frame at the end means that a test starts from a scene that has already been through one
  // update.
  void build(const std::function<void(Scene&)>& more) {
    engine.scene().load([&](Scene& s) {
      canvas = &s.createObject("Canvas");
      canvas->addComponent<Canvas>();
      more(s);
    });
    frame();
  }
  // The rectangle is centred on the anchor point plus the offset. Anchor {0.5, 0.5} with size
  // {400, 400} on the canvas covers x 340..740 and y 760..1160.
  Object& element(Scene& s, const std::string& name, Object& parent, vec2 anchor, vec2 size,
                  vec2 offset = vec2{0.0f}) {
    Object& o = s.createObject(name, &parent.transform());
    o.addComponent<RectTransform>().place(anchor, size, offset);
    return o;
  }
  Button& button(Scene& s, const std::string& name, Object& parent, vec2 anchor, vec2 size,
                 std::vector<std::string>* clicks = nullptr) {
    Object& o = element(s, name, parent, anchor, size);
    o.addComponent<Image>();
    Button& b = o.addComponent<Button>();
    // The name is captured by copy because the parameter may refer to a temporary string that is
    // gone by the time of the click. The list is held by pointer and must outlive the clicks.
    if (clicks) b.onClick.subscribe([clicks, name] { clicks->push_back(name); });
    return b;
  }
  // Press and release get a frame each, so the interface sees the pointer go down and then come
  // up. The pointer stays at p afterwards and can go on hovering there.
  void tapAt(vec2 p) {
    engine.input().injectPointer(true, p);
    frame();
    engine.input().injectPointer(false, p);
    frame();
  }
};

// Records the pointer events it hears, after its name when it has one ("Card.enter").
struct Recorder : Component, PointerHandler {
  // Belongs to the test. Several recorders can share one list, which then keeps the order of
  // events across objects.
  std::vector<std::string>* log;
  std::string prefix;
  explicit Recorder(std::vector<std::string>& l, const std::string& name = "")
      : log(&l), prefix(name.empty() ? "" : name + ".") {}
  void note(const char* what) { log->push_back(prefix + what); }
  void onPointerEnter(const PointerEvent&) override { note("enter"); }
  void onPointerExit(const PointerEvent&) override { note("exit"); }
  void onPointerDown(const PointerEvent&) override { note("down"); }
  void onPointerUp(const PointerEvent&) override { note("up"); }
  void onPointerClick(const PointerEvent&) override { note("click"); }
};

}  // namespace

TEST_F(UiScene, AnchorsScaleFromThePortraitReference) {
  Object* topRight = nullptr;
  Object* stretched = nullptr;
  build([&](Scene& s) {
    // The centre is {1080 - 150, 1920 - 80} = {930, 1840}; half the size either way gives x
    // 830..1030 and y 1790..1890.
    topRight = &element(s, "Badge", *canvas, {1, 1}, {200, 100}, {-150, -80});
    stretched = &s.createObject("Bar", &canvas->transform());
    // These are insets from the canvas edges, left and bottom first, then right and top: x runs
    // from 20 to 1080 - 20 and y from 0 to 1920 - 1800 = 120.
    stretched->addComponent<RectTransform>().stretch({20, 0}, {20, 1800});
  });
  struct Case {
    int width, height;
    UiRect badge, bar;
  };
  // The shorter side fits: 540x960 halves everything; a landscape 1920x1080 window scales by
  // 1080/1920 and gets a wider canvas.
  const float k = 1080.0f / 1920.0f;
  // In landscape the badge keeps its distance from the top right corner in scaled units: its right
  // edge is 50 * 0.5625 = 28.125 pixels from the side. The bar still spans the wider canvas and is
  // 120 * 0.5625 = 67.5 pixels high.
  const Case cases[] = {
      {1080, 1920, {{830, 1790}, {1030, 1890}}, {{20, 0}, {1060, 120}}},
      {540, 960, {{415, 895}, {515, 945}}, {{10, 0}, {530, 60}}},
      {1920,
       1080,
       {{1920 - 250 * k, 1080 - 130 * k}, {1920 - 50 * k, 1080 - 30 * k}},
       {{20 * k, 0}, {1920 - 20 * k, 120 * k}}},
  };
  for (const Case& c : cases) {
    // No frame runs between the resize and the queries, so layoutOf has to answer for the new size
    // at once.
    engine.screen().width = c.width;
    engine.screen().height = c.height;
    auto badge = engine.ui().layoutOf(*topRight)->rect;
    auto bar = engine.ui().layoutOf(*stretched)->rect;
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    for (auto [got, want] : {std::pair{badge, c.badge}, std::pair{bar, c.bar}}) {
      EXPECT_NEAR(got.min.x, want.min.x, 0.01f);
      EXPECT_NEAR(got.min.y, want.min.y, 0.01f);
      EXPECT_NEAR(got.max.x, want.max.x, 0.01f);
      EXPECT_NEAR(got.max.y, want.max.y, 0.01f);
    }
  }
}

TEST_F(UiScene, ScaleOfATransformScalesChildrenAboutThePivot) {
  Object* parent = nullptr;
  Object* child = nullptr;
  build([&](Scene& s) {
    parent = &element(s, "Parent", *canvas, {0.5f, 0.5f}, {400, 400});
    child = &element(s, "Child", *parent, {1, 1}, {100, 100}, {-50, -50});
  });
  // Unscaled, the child's centre is 200 - 50 = 150 from the parent's centre on both axes. Halved,
  // that is 75, with a half-size of 25, so x is 540 + 75 - 25 = 590 to 640 and the top is 960 + 75
  // + 25 = 1060. The layout must pick this up without a frame in between.
  parent->transform().setLocalScale({0.5f, 0.5f, 1});
  UiRect r = engine.ui().layoutOf(*child)->rect;
  // The parent shrinks to 200x200 about the screen centre (540, 960); the child keeps its corner.
  EXPECT_NEAR(r.min.x, 590, 0.01f);
  EXPECT_NEAR(r.max.x, 640, 0.01f);
  EXPECT_NEAR(r.max.y, 1060, 0.01f);
}

// A phone's notch and home bar: the safe-area element and what hangs from its corners move in by
// the insets, a button there still takes presses where it is drawn, and an element outside the
// safe area (a full-screen shade) still reaches the edges.
TEST_F(UiScene, ASafeAreaKeepsItsChildrenClearOfTheScreensInsets) {
  Object* hud = nullptr;
  Object* gear = nullptr;
  Object* buy = nullptr;
  Object* shade = nullptr;
  std::vector<std::string> clicks;
  build([&](Scene& s) {
    hud = &s.createObject("Hud", &canvas->transform());
    auto& safe = hud->addComponent<RectTransform>();
    safe.stretch();
    safe.insideSafeArea = true;
    gear = &button(s, "Gear", *hud, {0, 1}, {100, 100}, &clicks).object();
    gear->getComponent<RectTransform>()->pivot = {0, 1};
    buy = &element(s, "Buy", *hud, {0.5f, 0}, {300, 200}, {0, 100});
    shade = &s.createObject("Shade", &canvas->transform());
    shade->addComponent<RectTransform>().stretch();
  });
  engine.screen().width = 540;  // canvas units are 2 pixels
  engine.screen().height = 960;
  engine.ui().setSafeInsets({.left = 10, .right = 20, .top = 60, .bottom = 40});
  const auto rect = [&](Object& o) { return engine.ui().layoutOf(o)->rect; };
  EXPECT_EQ(rect(*hud).min, vec2(10, 40));
  EXPECT_EQ(rect(*hud).max, vec2(520, 900));
  EXPECT_EQ(rect(*gear).min, vec2(10, 850));
  EXPECT_EQ(rect(*gear).max, vec2(60, 900));
  EXPECT_EQ(rect(*buy).min.y, 40);
  EXPECT_EQ(rect(*shade).max, vec2(540, 960));
  tapAt({30, 880});
  EXPECT_EQ(clicks, std::vector<std::string>{"Gear"});
  tapAt({30, 930});  // under the notch, where the gear was without insets
  EXPECT_EQ(clicks.size(), 1u);

  // Insets wider than the screen leave an empty area, not an inside-out one.
  engine.ui().setSafeInsets({.left = 400, .right = 400});
  EXPECT_EQ(rect(*hud).size().x, 0);
  engine.ui().setSafeInsets({});
  EXPECT_EQ(rect(*hud).max, vec2(540, 960));
}

TEST_F(UiScene, TopmostOfOverlappingButtonsGetsTheClick) {
  std::vector<std::string> clicks;
  build([&](Scene& s) {
    button(s, "Under", *canvas, {0.5f, 0.5f}, {400, 400}, &clicks);
    button(s, "Over", *canvas, {0.5f, 0.5f}, {200, 200}, &clicks);  // later sibling: on top
    Object& other = s.createObject("Popup");
    other.addComponent<Canvas>().sortingOrder = 1;
    // Centred on the bottom edge of the screen, so it reaches up to y 150 and the tap at y 100 is
    // inside it.
    button(s, "PopupButton", other, {0.5f, 0}, {300, 300}, &clicks);
  });
  tapAt({540, 960});        // both canvas-0 buttons are here: the later one wins
  // x 690 is past the small button, which ends at 640, but within the big one, which ends at 740.
  tapAt({540 + 150, 960});  // only the big one
  tapAt({540, 100});        // the popup canvas sorts above
  EXPECT_EQ(clicks, (std::vector<std::string>{"Over", "Under", "PopupButton"}));
}

// A modal panel: its full-screen shade takes every press, so the button under it can be neither
// tapped nor clicked by name, while the panel's own button (and a press on its label) works.
TEST_F(UiScene, AShadeOverAButtonTakesItsPresses) {
  std::vector<std::string> clicks;
  Object* shade = nullptr;
  build([&](Scene& s) {
    button(s, "Play", *canvas, {0.5f, 0.2f}, {600, 160}, &clicks);
    // Sibling order does the covering: the panel comes after Play and so lies over it, and inside
    // the panel Claim comes after the shade and so lies over that.
    Object& panel = element(s, "Panel", *canvas, {0.5f, 0.5f}, {1080, 1920});
    shade = &element(s, "Shade", panel, {0.5f, 0.5f}, {1080, 1920});
    shade->addComponent<Image>();
    Button& claim = button(s, "Claim", panel, {0.5f, 0.5f}, {400, 160}, &clicks);
    // Lies over the middle of Claim and has no handler, so a press on it must pass up to the
    // button and must not count as covering it.
    element(s, "Label", claim.object(), {0.5f, 0.5f}, {300, 100}).addComponent<Image>();
  });
  auto under = engine.ui().buttonReach("Play");
  ASSERT_TRUE(under);
  EXPECT_TRUE(under->covered);
  EXPECT_EQ(under->reached, shade);
  // Neither this tap nor the next one, in an empty corner of the shade, may add to the list.
  tapAt(under->center);
  tapAt({40, 40});
  EXPECT_FALSE(engine.ui().click("Play"));
  auto claim = engine.ui().buttonReach("Claim");
  ASSERT_TRUE(claim);
  EXPECT_FALSE(claim->covered);
  EXPECT_TRUE(engine.ui().click("Claim"));
  // The second "Claim" comes from this tap, which lands on the label; the first came from the
  // click by name.
  tapAt(claim->center);
  EXPECT_EQ(clicks, (std::vector<std::string>{"Claim", "Claim"}));
  // With the shade inactive nothing is left over Play: the panel has no image of its own, and
  // Claim is higher up the screen.
  shade->setActive(false);
  frame();
  EXPECT_TRUE(engine.ui().click("Play"));
}

TEST_F(UiScene, PressOnAButtonIsClaimedFromTheCourt) {
  // The button is centred on the bottom edge and spans y -75..75. The press at y 75 is exactly on
  // its top edge, which the hit test has to count as inside.
  build([&](Scene& s) { button(s, "Buy", *canvas, {0.5f, 0}, {300, 150}); });
  Input& in = engine.input();
  struct Case {
    vec2 at;
    bool claimed;
  };
  for (Case c : {Case{{540, 75}, true}, Case{{540, 900}, false}}) {
    in.injectPointer(true, c.at);
    frame();
    EXPECT_EQ(in.pointerPressed() && in.pointerClaimed(), c.claimed);
    frame();  // still held: the whole press belongs to whoever got it
    EXPECT_EQ(in.pointerClaimed(), c.claimed);
    // The claim outlasts the release by one frame, so code that reacts to the release can still
    // tell whose press it was. One frame later it is gone, and the next case starts clean.
    in.injectPointer(false, c.at);
    frame();
    EXPECT_EQ(in.pointerClaimed(), c.claimed);
    frame();
    EXPECT_FALSE(in.pointerClaimed());
  }
}

TEST_F(UiScene, ClickNeedsPressAndReleaseOverTheSameButton) {
  std::vector<std::string> clicks;
  build([&](Scene& s) {
    button(s, "A", *canvas, {0.25f, 0.5f}, {200, 200}, &clicks);
    button(s, "B", *canvas, {0.75f, 0.5f}, {200, 200}, &clicks);
  });
  Input& in = engine.input();
  // A covers x 170..370 and B x 710..910. The press starts on A, and the move gets its own frame
  // so that the drag is seen before the release over B. Neither button may click.
  in.injectPointer(true, {270, 960});
  frame();
  in.injectPointerPosition({810, 960});
  frame();
  in.injectPointer(false, {810, 960});
  frame();
  EXPECT_TRUE(clicks.empty());
}

TEST_F(UiScene, PointerEventsGoToTheNearestHandlerAbove) {
  std::vector<std::string> log;
  build([&](Scene& s) {
    Object& card = element(s, "Card", *canvas, {0.5f, 0.5f}, {400, 400});
    // The card has the handler but no image, while the icon has the image but no handler, so
    // events that hit the icon have to climb to its parent.
    card.addComponent<Recorder>(log);
    Object& icon = element(s, "Icon", card, {0.5f, 0.5f}, {100, 100});
    icon.addComponent<Image>();
  });
  Input& in = engine.input();
  in.injectPointerPosition({540, 960});  // over the icon, which has no handler of its own
  frame();
  in.injectPointer(true, {540, 960});
  frame();
  in.injectPointer(false, {540, 960});
  frame();
  in.injectPointerPosition({100, 100});
  frame();
  // Hovering came a frame before the press, so "enter" is first. On release "up" comes before
  // "click", and moving out of the card adds "exit".
  EXPECT_EQ(log, (std::vector<std::string>{"enter", "down", "up", "click", "exit"}));
}

// The hit test is kept between frames while nothing changes; what appears or goes under a
// resting pointer must still move the hover.
TEST_F(UiScene, HoverFollowsWhatOpensAndClosesUnderAStillPointer) {
  std::vector<std::string> log;
  Object* popup = nullptr;
  auto card = [&](Scene& s, const std::string& name, vec2 size) -> Object& {
    Object& o = element(s, name, *canvas, {0.5f, 0.5f}, size);
    o.addComponent<Image>();
    o.addComponent<Recorder>(log, name);
    return o;
  };
  build([&](Scene& s) {
    card(s, "Back", {400, 400});
    popup = &card(s, "Popup", {600, 600});  // a later sibling: on top
    popup->setActive(false);
  });
  engine.input().injectPointerPosition({540, 960});
  // Further frames with a resting pointer must not repeat the enter. The popup is inactive, so
  // Back is what the pointer finds.
  for (int i = 0; i < 3; ++i) frame();
  EXPECT_EQ(log, (std::vector<std::string>{"Back.enter"}));

  log.clear();
  popup->setActive(true);
  frame();
  popup->setActive(false);
  frame();
  // Created last, so it lies on top at the centre, where the pointer rests.
  Object& late = card(engine.scene(), "Late", {100, 100});
  frame();
  // The object lives until the end of the next frame, so the hover returns to Back in the frame
  // after that. This is why two frames follow.
  engine.scene().destroy(late);
  frame();  // gone at the end of this one
  frame();
  // Popup and Late never log an exit: one was deactivated and the other destroyed while hovered,
  // and what has gone is not told that the pointer left. Back, still active, hears both sides of
  // each change.
  EXPECT_EQ(log, (std::vector<std::string>{"Back.exit", "Popup.enter", "Back.enter", "Back.exit",
                                           "Late.enter", "Back.enter"}));
}

TEST_F(UiScene, DriverClickFindsActiveInteractableButtonsByName) {
  std::vector<std::string> clicks;
  Button* locked = nullptr;
  Object* hidden = nullptr;
  build([&](Scene& s) {
    button(s, "Play", *canvas, {0.5f, 0.5f}, {300, 120}, &clicks);
    locked = &button(s, "Locked", *canvas, {0.5f, 0.2f}, {300, 120}, &clicks);
    locked->interactable = false;
    hidden = &button(s, "Hidden", *canvas, {0.5f, 0.8f}, {300, 120}, &clicks).object();
    hidden->setActive(false);
    Object& faded = element(s, "Faded", *canvas, {0, 0}, {10, 10});
    // The button inside stays interactable itself; the panel above it is what rules it out.
    faded.addComponent<Panel>().interactable = false;
    button(s, "InFaded", faded, {0.5f, 0.5f}, {10, 10}, &clicks);
  });
  EXPECT_EQ(engine.ui().activeButtons(), std::vector<std::string>{"Play"});
  EXPECT_TRUE(engine.ui().click("Play"));
  // Four ways to fail: switched off itself, inactive, inside a panel that is switched off, and no
  // such name. None of them may reach a listener.
  for (const char* name : {"Locked", "Hidden", "InFaded", "Nothing"})
    EXPECT_FALSE(engine.ui().click(name)) << name;
  EXPECT_EQ(clicks, std::vector<std::string>{"Play"});
  auto reach = engine.ui().buttonReach("Play");
  ASSERT_TRUE(reach);
  EXPECT_EQ(reach->center, vec2(540, 960));
  EXPECT_FALSE(reach->covered);
}

TEST_F(UiScene, GroupOpacityMultipliesDownTheHierarchy) {
  Object *inner = nullptr, *leaf = nullptr, *fresh = nullptr;
  build([&](Scene& s) {
    Object& outer = element(s, "Outer", *canvas, {0.5f, 0.5f}, {100, 100});
    outer.addComponent<Panel>().alpha = 0.5f;
    inner = &element(s, "Inner", outer, {0.5f, 0.5f}, {100, 100});
    inner->addComponent<Panel>().alpha = 0.4f;
    leaf = &element(s, "Leaf", *inner, {0.5f, 0.5f}, {10, 10});
    fresh = &element(s, "Fresh", *inner, {0.5f, 0.5f}, {10, 10});
    Panel& restart = fresh->addComponent<Panel>();
    restart.alpha = 0.9f;
    // Cuts the chain at this panel: Fresh gets its own 0.9 and not 0.5 * 0.4 * 0.9 = 0.18.
    restart.ignoreParentGroups = true;
  });
  // 0.5 from Outer times 0.4 from Inner.
  EXPECT_FLOAT_EQ(groupStateOf(*leaf).alpha, 0.2f);
  EXPECT_FLOAT_EQ(groupStateOf(*fresh).alpha, 0.9f);
  // A disabled panel drops out of the product, leaving Outer's 0.5. No frame is needed for the new
  // value to show.
  inner->getComponent<Panel>()->setEnabled(false);
  EXPECT_FLOAT_EQ(groupStateOf(*leaf).alpha, 0.5f);
}

TEST_F(UiScene, PanelThatLetsHitsThroughDoesNotTakeThePress) {
  std::vector<std::string> clicks;
  build([&](Scene& s) {
    button(s, "Back", *canvas, {0.5f, 0.5f}, {400, 400}, &clicks);
    Object& overlay = element(s, "Overlay", *canvas, {0.5f, 0.5f}, {1080, 1920});
    overlay.addComponent<Image>();
    // The overlay is the later sibling and has a full-screen image, so without this setting it
    // would take the press, as the shade does in the modal test.
    overlay.addComponent<Panel>().blocksRaycasts = false;
  });
  tapAt({540, 960});
  EXPECT_EQ(clicks, std::vector<std::string>{"Back"});
}

TEST_F(UiScene, SliderTellsOnlyListenersAttachedBeforeAChange) {
  Slider* slider = nullptr;
  build([&](Scene& s) {
    Object& o = element(s, "Speed", *canvas, {0.5f, 0.5f}, {1000, 60});
    o.addComponent<Image>();
    slider = &o.addComponent<Slider>();
  });
  // The range is set before the value, so that 1 is checked against 0.5..3 and not against the
  // default limits.
  slider->setMinValue(0.5f);
  slider->setMaxValue(3);
  slider->setValue(1);  // set up before anyone listens, as a settings panel does
  std::vector<float> heard;
  slider->onValueChanged.subscribe([&](float v) { heard.push_back(v); });
  slider->setValue(1);                  // unchanged: silent
  slider->setValue(2);                  // heard
  slider->setValue(10);                 // clamped to the maximum
  slider->setValueWithoutNotify(1.5f);  // silent on purpose
  // The value is 1.5 after the silent change, so the new maximum pulls it down to 1.2. Listeners
  // hear that although nobody called setValue.
  slider->setMaxValue(1.2f);            // the range pulls the value in, and says so
  EXPECT_EQ(heard, (std::vector<float>{2, 3, 1.2f}));
  EXPECT_FLOAT_EQ(slider->value(), 1.2f);

  // Dragging sets the value from the pointer's place along the slider (x 40..1040).
  slider->setMaxValue(3);
  heard.clear();
  // The press alone already sets the value: x 440 is 0.4 of the way along, which gives 0.5 + 2.5 *
  // 0.4 = 1.5.
  engine.input().injectPointer(true, {40 + 1000 * 0.4f, 960});
  frame();
  // Far past the end of the slider and off the screen. The drag still belongs to the slider, and
  // the value stops at the maximum of 3.
  engine.input().injectPointerPosition({2000, 960});
  frame();
  engine.input().injectPointer(false, {2000, 960});
  frame();
  // The release at the same spot must not add a third entry. The assertion stops the test before
  // the indexing below if fewer arrived.
  ASSERT_EQ(heard.size(), 2u);
  EXPECT_NEAR(heard[0], 0.5f + 2.5f * 0.4f, 1e-4f);
  EXPECT_FLOAT_EQ(heard[1], 3);
}

TEST_F(UiScene, InputFieldTakesTypedTextWhileFocused) {
  InputField* field = nullptr;
  build([&](Scene& s) {
    Object& o = element(s, "Level", *canvas, {0.5f, 0.5f}, {400, 100});
    o.addComponent<Image>();
    field = &o.addComponent<InputField>();
    field->contentType = InputField::ContentType::IntegerNumber;
    field->characterLimit = 3;
  });
  std::vector<std::string> ended;
  field->onEndEdit.subscribe([&](const std::string& t) { ended.push_back(t); });
  engine.ui().typeText("7");  // not focused yet
  EXPECT_EQ(field->text(), "");
  tapAt({540, 960});
  EXPECT_TRUE(field->focused());
  // An integer field drops the letter, which leaves "12". The limit of 3 then lets in the 3 of
  // "34" but not the 4.
  engine.ui().typeText("1a2");
  engine.ui().typeText("34");
  EXPECT_EQ(field->text(), "123");
  engine.ui().typeKey("Backspace");
  // Backspace has left "12", and that is the text the listener must get, once. The point lies
  // outside the field, which covers x 340..740 and y 910..1010.
  tapAt({100, 100});  // a press elsewhere ends the edit
  EXPECT_FALSE(field->focused());
  EXPECT_EQ(ended, std::vector<std::string>{"12"});
}
