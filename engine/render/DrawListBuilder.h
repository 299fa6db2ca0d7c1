#pragma once
// Gathers one frame of the scene into a draw list, headless: no GL, no window. Opaque meshes go
// first, one instanced draw per mesh and winding; then the soft ground shadows; then the fading
// meshes, lines, particle bursts and world canvases back to front; then the screen canvases and
// the haptic glow on top. Camera-facing canvases (a figure's level badge) are turned to the camera
// here, as they are drawn, so the scene never rewrites their transforms. Meshes are named by an
// index into meshes(), which only grows: whoever draws the list makes each mesh once.
#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/render/Mesh.h"

namespace engine {

class DrawList;
class Engine;
class Font;

struct RenderSettings {
  Color skyTop = rgb(0x7cc6f2);
  Color skyBottom = rgb(0xd8f0ff);
  Color ambientSky = rgb(0xc9defa);
  Color ambientGround = rgb(0xa89a88);
  float ambient = 0.55f;
  float shadowStrength = 0.38f;
  float groundHeight = 0.0f;  // where the soft shadows lie
  int samples = 4;            // multisampling of the frame buffer
};

// A generated mesh as the scene asked for it first.
struct MeshShape {
  MeshKind kind;
  MeshDetail detail;
};

class DrawListBuilder {
 public:
  // Loads the game's fonts; throws std::runtime_error with one readable line when they are missing.
  explicit DrawListBuilder(Engine& engine);
  ~DrawListBuilder();
  DrawListBuilder(const DrawListBuilder&) = delete;
  DrawListBuilder& operator=(const DrawListBuilder&) = delete;

  // Fills `list` (emptied first, its memory kept) with a frame of `width` x `height` pixels.
  void build(DrawList& list, const RenderSettings& settings, int width, int height);
  const std::vector<MeshShape>& meshes() const;
  // The text atlas the lists' glyph quads sample.
  Font& font();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
