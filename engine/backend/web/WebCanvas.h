#pragma once
// The game's window in the browser: a WebGL2 context on the page's canvas that draws the scene in
// frame phase 8, and the page's input fed into the engine. The first touch and the mouse are one
// primary pointer in drawing-buffer pixels with the origin at the bottom-left, as on the desktop;
// touches never scroll, zoom or select on the page. The canvas fills its box on the page at the
// device's pixel ratio (two at most), and follows resizes, orientation changes and the page's
// safe-area insets (Ui::setSafeInsets) at the start of every frame.
//
//   engine::WebCanvas canvas(engine, "#canvas");
//   canvas.fitToPage();
//   engine.runFrame(frameTicks);   // draws through the canvas's renderer
//   canvas.present();
#include <functional>
#include <memory>
#include <string>

namespace engine {

class Engine;
class Renderer;

class WebCanvas {
 public:
  // Throws std::runtime_error with one readable line when the page cannot give a WebGL2 context.
  WebCanvas(Engine& engine, std::string selector);
  ~WebCanvas();
  WebCanvas(const WebCanvas&) = delete;
  WebCanvas& operator=(const WebCanvas&) = delete;

  // Sizes the drawing buffer to the canvas's box on the page times the device pixel ratio (two
  // at most), and hands the engine the insets of the canvas that the phone covers.
  void fitToPage();
  // Shows the frame the engine last drew.
  void present();
  int width() const;
  int height() const;
  Renderer& renderer();
  // Runs on every press (touch or mouse button) inside the page's own event handler, the only
  // place where browsers let sound start.
  void onPress(std::function<void()> callback);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
