#pragma once
// Draws what the scene holds: its meshes lit by the sun and spot lights with soft ground
// shadows, the fading meshes, lines, particle bursts and world canvases back to front, then the
// screen canvases on top. A frame is first gathered into a draw list, headless
// (render/DrawListBuilder: equal meshes drawn as one instanced draw, each run of user interface as
// one draw), then drawn by the GL submitter into a multisampled frame buffer of its own, so the
// same picture can go to a window or into a PNG; a frame whose list equals the last one's can be
// skipped. Needs a current OpenGL 3.3 core context.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/DrawListBuilder.h"

namespace engine {

class Engine;

// What the last frame cost, for benchmarks and the window's frame statistics.
struct RenderStats {
  int drawCalls = 0;
  double buildSeconds = 0;   // gathering the frame's draw list from the scene
  double submitSeconds = 0;  // all of render() on this thread, the GPU's work not waited for
};

class Renderer {
 public:
  // Throws std::runtime_error with one readable line when the context cannot do what it needs.
  explicit Renderer(Engine& engine);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  RenderSettings settings;

  // Draws one frame of `width` x `height` pixels into the renderer's own frame buffer. With
  // `onlyIfChanged`, a frame that would look exactly like the last one drawn is not drawn again.
  // True when it drew.
  bool render(int width, int height, bool onlyIfChanged = false);
  // Copies the last frame to the window's frame buffer.
  void present(int width, int height);
  const RenderStats& stats() const;
  // Waits until the GPU has drawn everything asked of it (for timing).
  void finish();
  // The last frame as RGBA rows, top row first.
  std::vector<uint8_t> readPixels(int* width, int* height) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
