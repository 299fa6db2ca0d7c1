#pragma once
// The primary pointer (mouse or first touch) and the keyboard, sampled once per frame in the
// frame's first phase. The window backend and the headless driver inject what happened since the
// last frame; game code reads a stable picture for the whole frame.
#include <deque>
#include <set>
#include <string>

#include "engine/core/MathUtil.h"

namespace engine {

class Engine;

class Input {
 public:
  explicit Input(Engine&) {}

  // Phase 1: applies the injected changes. A press and a release injected between two frames are
  // queued, so the press is seen on this frame and the release on the next one.
  void beginFrame();

  // Injection; each takes effect from the next beginFrame(). Pixels have the origin bottom-left.
  void injectPointer(bool down, vec2 pixels);
  void injectPointerPosition(vec2 pixels);
  void injectKey(const std::string& name, bool down);

  // The pointer: went down this frame, is down, went up this frame, where it is.
  bool pointerPressed() const { return pointerPressed_; }
  bool pointerHeld() const { return pointerHeld_; }
  bool pointerReleased() const { return pointerReleased_; }
  vec2 pointerPosition() const { return pointerPosition_; }

  // Keys by name ("L", "Escape", "Left", "W", ...).
  bool keyPressed(const std::string& name) const { return keysPressed_.contains(name); }
  bool keyHeld(const std::string& name) const { return keysHeld_.contains(name); }
  // "Horizontal" (Left/A -1, Right/D +1) and "Vertical" (Down/S -1, Up/W +1); 0 for other names.
  float axis(const std::string& name) const;

  // The UI claims a press that lands on it, so the court does not also act on it. Reset every
  // beginFrame().
  void claimPointer() { claimed_ = true; }
  bool pointerClaimed() const { return claimed_; }

 private:
  // Moves and transitions in the order they were injected; at most one transition of the
  // pointer and one of each key is applied per frame, the rest wait for the next ones.
  enum class PointerChange { Move, Down, Up };
  struct PointerEvent {
    PointerChange change;
    vec2 pixels;
  };
  struct KeyEvent {
    std::string name;
    bool down;
  };
  void applyPointer();
  void applyKeys();

  std::deque<PointerEvent> pointerQueue_;
  std::deque<KeyEvent> keyQueue_;
  bool pointerPressed_ = false;
  bool pointerHeld_ = false;
  bool pointerReleased_ = false;
  vec2 pointerPosition_{0.0f};
  std::set<std::string> keysHeld_;
  std::set<std::string> keysPressed_;
  bool claimed_ = false;
};

}  // namespace engine
