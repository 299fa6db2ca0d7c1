#pragma once
// The game's window: an SDL2 window with an OpenGL 3.3 core context. It feeds window events
// (close, focus, resize) into the engine and presents each frame.
#include <memory>
#include <string>

namespace engine {

class Engine;

class Window {
 public:
  struct Options {
    int width = 540;
    int height = 960;
    bool visible = true;  // false: an offscreen surface for screenshots
    std::string title = "Courtline";
  };

  // Throws std::runtime_error with one readable line when no window can be opened.
  Window(Engine& engine, Options options);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Handles pending window events; false once the user closed the window.
  bool pumpEvents();
  void clear(float r, float g, float b);
  void present();
  int width() const;
  int height() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
