#pragma once
// The game's window: an SDL2 window with an OpenGL 3.3 core context that draws the scene in
// frame phase 8 and feeds the window's events into the engine: mouse and first finger as the
// primary pointer (pixels, origin bottom-left), keys, typed text for input fields, resize, focus
// loss and gain. Closing the window asks the host to take the quit path.
//
// A shown window is kind to the battery: while it has lost the focus or is minimised it draws
// nothing (the game runs on as before), and a frame that would look exactly like the one on
// screen is neither drawn nor presented. FramePacer uses that to slow down when nothing moves.
//
//   engine::Window window(engine, {});
//   engine::FramePacer pacer;
//   while (window.pumpEvents() && !engine.quitRequested()) {
//     engine.runFrame(pacer.frameTicks());   // draws through the window's renderer
//     window.present();
//     pacer.wait(window, engine.time().targetFrameRate());
//   }
//   engine.quit();
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace engine {

class Engine;
class Renderer;

class Window {
 public:
  struct Options {
    int width = 540;
    int height = 960;
    bool visible = true;     // false: a hidden window, for pictures only
    bool offscreen = false;  // use SDL's offscreen video driver (no display needed)
    std::string title = "Courtline";
  };

  // Throws std::runtime_error with one readable line when no window can be opened.
  Window(Engine& engine, Options options);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Handles pending window events; false once the user closed the window.
  bool pumpEvents();
  // Shows the frame the engine last drew; does nothing when that frame drew nothing new and the
  // window still shows it.
  void present();
  // Whether the last frame was drawn (a hidden window always draws).
  bool drewLastFrame() const;
  // Unfocused or minimised: frames draw nothing.
  bool away() const;
  int width() const;
  int height() const;
  Renderer& renderer();
  // Writes the frame the engine last drew as a PNG.
  bool screenshot(const std::filesystem::path& png, std::string* error);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Runs `frames` frames drawn offscreen at width x height and writes the last one as a PNG; with
// 0 frames it draws the scene as it is without running a frame. Needs no display (SDL's
// offscreen driver). The engine's screen size is restored afterwards. False, with `error` set,
// when no GL context can be had, the file cannot be written, or `stop` (asked before every
// frame) said to stop, in which case no picture is written.
bool renderOffscreen(Engine& engine, int width, int height, int frames,
                     const std::filesystem::path& png, std::string* error,
                     const std::function<bool()>& stop = {});

}  // namespace engine
