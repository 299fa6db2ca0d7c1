#pragma once
// What a phone's browser offers beyond the canvas: its vibration motor and a wake lock on its
// screen (web/pre.js holds the page's side). Haptic pulses go to the motor where the browser has
// one on a touch screen; elsewhere (a desktop, a phone whose browser cannot vibrate) the engine
// keeps its screen-edge glow. The wake lock is asked for while the game wants the screen awake
// and the page is shown, and given back when it is hidden.
//
//   engine::WebPhone phone(engine);   // attaches the motor, if any
//   phone.stayAwake(engine.screen().neverSleep && pageShown);
namespace engine {

class Engine;

class WebPhone {
 public:
  explicit WebPhone(Engine& engine);
  ~WebPhone();
  WebPhone(const WebPhone&) = delete;
  WebPhone& operator=(const WebPhone&) = delete;

  bool vibrates() const { return vibrates_; }
  // Asks for the wake lock or gives it back; only a change reaches the page.
  void stayAwake(bool awake);

 private:
  Engine& engine_;
  bool vibrates_ = false;
  bool awake_ = false;
};

}  // namespace engine
