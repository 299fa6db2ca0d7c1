/*
 * Turns queued pointer and key changes into a picture that holds for one frame. The inject calls
 * only append to two queues; beginFrame() clears the one-frame flags, then works through both
 * queues until a second transition of the pointer, or of the same key, has to wait. Held state and
 * pointer position carry over from frame to frame.
 */
#include "engine/input/Input.h"

namespace engine {

void Input::beginFrame() {
  pointerPressed_ = false;
  pointerReleased_ = false;
  keysPressed_.clear();
  claimed_ = false;
  applyPointer();
  applyKeys();
}

void Input::applyPointer() {
  bool transitioned = false;
  while (!pointerQueue_.empty()) {
    const PointerEvent event = pointerQueue_.front();
    const bool down = event.change == PointerChange::Down;
    // A Down while already held, or an Up while not held, is no transition and only moves the
    // pointer.
    const bool transition = event.change != PointerChange::Move && down != pointerHeld_;
    // Leaves before the pop, so the event and everything behind it stay queued: Down, Move, Up,
    // Down takes three frames, with the Move applied in the first.
    if (transition && transitioned) break;  // a second press or release waits for the next frame
    pointerQueue_.pop_front();
    pointerPosition_ = event.pixels;
    if (!transition) continue;
    transitioned = true;
    pointerHeld_ = down;
    (down ? pointerPressed_ : pointerReleased_) = true;
  }
}

void Input::applyKeys() {
  if (keyQueue_.empty()) return;  // the usual frame: no allocation
  std::deque<KeyEvent> later;
  std::set<std::string> transitioned;
  for (KeyEvent& event : keyQueue_) {
    // Once a key waits, its later changes wait too, so they keep their order.
    if (transitioned.contains(event.name)) {
      later.push_back(std::move(event));
      continue;
    }
    if (event.down == keysHeld_.contains(event.name)) continue;  // repeat of the current state
    transitioned.insert(event.name);
    if (event.down) {
      keysHeld_.insert(event.name);
      keysPressed_.insert(event.name);
    } else {
      keysHeld_.erase(event.name);
    }
  }
  // Replaces the whole queue, including the entries whose names were moved out above.
  keyQueue_ = std::move(later);
}

void Input::injectPointer(bool down, vec2 pixels) {
  pointerQueue_.push_back({down ? PointerChange::Down : PointerChange::Up, pixels});
}

void Input::injectPointerPosition(vec2 pixels) {
  pointerQueue_.push_back({PointerChange::Move, pixels});
}

void Input::injectKey(const std::string& name, bool down) { keyQueue_.push_back({name, down}); }

float Input::axis(const std::string& name) const {
  // Two held keys for one side still count as 1, and opposite sides cancel: Right and A give 1 - 1
  // = 0.
  auto held = [&](const char* a, const char* b) { return keyHeld(a) || keyHeld(b) ? 1.0f : 0.0f; };
  if (name == "Horizontal") return held("Right", "D") - held("Left", "A");
  if (name == "Vertical") return held("Up", "W") - held("Down", "S");
  return 0.0f;
}

}  // namespace engine
