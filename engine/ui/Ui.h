#pragma once
// The user-interface subsystem: lays out canvases, hit-tests the pointer and delivers pointer
// events. It runs in frame phase 1, after input is sampled: the topmost raycast-target graphic
// under the pointer gets the events (through the nearest PointerHandler on it or above it), and
// a press that lands on any raycast target is claimed, so it does not also count on the court.
// Everything here is headless; the window backend only draws what it lays out.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/MathUtil.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenInsets.h"

namespace engine {

class Button;
class Canvas;
class Engine;
class InputField;
class Object;

class Ui {
 public:
  explicit Ui(Engine& engine);
  void beginFrame();

  // Canvases that draw, in drawing order (sorting order, then creation order).
  std::vector<Canvas*> canvases() const;
  // Units to pixels of a screen canvas on the current screen.
  float screenScale(const Canvas& canvas) const;
  // Where an element under a canvas is; empty for an object under no canvas.
  std::optional<UiLayout> layoutOf(const Object& object) const;
  // Visits the active objects under `canvas` in drawing order (parents before children).
  void walk(Canvas& canvas, const std::function<void(Object&, const UiLayout&)>& visit) const;

  // The object whose pointer handlers would receive a press at `screen` pixels, or the hit
  // graphic's object when nothing above it handles pointers; null over no raycast target.
  Object* raycast(vec2 screen) const;

  // Where a press on the active, interactable button of that object name goes: its centre, the
  // button's object and what a press there reaches, which is something else when a panel covers
  // the button (a modal panel's shade takes every press). Empty when there is no such button.
  struct ButtonReach {
    vec2 center{0.0f};
    Object* button = nullptr;
    Object* reached = nullptr;  // null over no raycast target
    bool covered = false;       // the press reaches neither the button nor a part of it
  };
  std::optional<ButtonReach> buttonReach(const std::string& objectName) const;
  // The driver's `click NAME`: the named button gets a press and a release at its centre,
  // through the same delivery as the pointer. False when there is no such button or something
  // covers it, as a finger could not press it either.
  bool click(const std::string& objectName);
  // Object names of the buttons that are active and interactable now, in creation order.
  std::vector<std::string> activeButtons() const;

  // What covers the screen's edges (a phone's notch, corners, home bar), in pixels; elements
  // `insideSafeArea` are laid out clear of it. None by default.
  void setSafeInsets(const ScreenInsets& insets) { insets_ = insets; }
  const ScreenInsets& safeInsets() const { return insets_; }

  // Keyboard focus for text input fields.
  InputField* focusedField() const;
  void setFocus(InputField* field);
  void typeText(std::string_view utf8);
  // "Backspace" and "Return" edit the focused field; other keys are ignored here.
  void typeKey(std::string_view key);

 private:
  struct Hit {
    Object* graphic = nullptr;  // the raycast target
    Object* handler = nullptr;  // the object whose handlers get events
  };
  // What a hit test's answer depends on, besides the layout fields themselves.
  struct HitInputs {
    vec2 pointer{0.0f};
    int screenWidth = 0;
    int screenHeight = 0;
    ScreenInsets insets;
    uint64_t sceneChanges = 0;
    bool operator==(const HitInputs&) const = default;
  };
  Hit hitTest(vec2 screen) const;
  UiLayout rootLayout(const Canvas& canvas) const;
  void collectCanvases(std::vector<Canvas*>& out, bool screenSpaceOnly = false) const;
  template <class F>
  void walkTree(Object& o, const UiLayout& layout, F& visit) const;
  Button* findButton(const std::string& objectName) const;
  void hover(Object* target, vec2 position);
  void press(const Hit& hit, vec2 position);
  void release(Object* over, vec2 position);

  Engine& engine_;
  mutable std::vector<Canvas*> canvasScratch_;  // the hit test's, kept to spare an allocation
  std::optional<HitInputs> lastHitInputs_;
  Ref<Object> lastHitGraphic_;
  Ref<Object> lastHitHandler_;
  Ref<Object> hovered_;
  Ref<Object> pressed_;
  bool pressClaimed_ = false;
  Ref<InputField> focused_;
  ScreenInsets insets_;
};

}  // namespace engine
