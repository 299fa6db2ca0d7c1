#pragma once
// Draws a frame's draw list with OpenGL 3.3 core into a multisampled frame buffer of its own, so
// the same picture can go to a window or into a PNG. It owns every GL object: the programs, the
// sprite and font textures, the vertex and instance buffers, a GPU copy of each mesh the lists
// name (made the first time a list names it) and the frame buffers.
#include <cstdint>
#include <vector>

#include "engine/backend/Gl.h"
#include "engine/backend/GlProgram.h"
#include "engine/backend/GlShaders.h"
#include "engine/core/Color.h"

namespace engine {

class DrawList;
class Font;
struct Draw;
struct FrameLights;
struct MeshShape;

class GlSubmitter {
 public:
  // Throws std::runtime_error with the compiler's log when a program does not build.
  GlSubmitter();
  ~GlSubmitter();
  GlSubmitter(const GlSubmitter&) = delete;
  GlSubmitter& operator=(const GlSubmitter&) = delete;

  // Makes the frame buffers `width` x `height` with `samples`; true when they were made anew,
  // so that they hold no picture yet.
  bool ensureTargets(int width, int height, int samples);
  // Draws `list` over a cleared frame and resolves it into the picture that is shown. `meshes`
  // are the shapes the list's mesh indices name; `font` the atlas its glyph quads sample.
  // Returns the draw calls issued.
  int submit(const DrawList& list, const std::vector<MeshShape>& meshes, Font& font, Color clear);
  // Copies the last picture to the window's frame buffer.
  void present(int width, int height) const;
  // The last picture as RGBA rows, top row first.
  std::vector<uint8_t> readPixels(int* width, int* height) const;

 private:
  struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei count = 0;
  };
  void releaseTargets();
  void makeMesh(const MeshShape& shape);
  void blend();
  void setLights(const FrameLights& l);
  void drawInstances(const Draw& d);
  void drawEffects(const Draw& d);
  void drawUi(const Draw& d);

  GlProgram lit{shaders::kLitVertex, shaders::kLitFragment};
  GlProgram effect{shaders::kStreamVertex, shaders::kEffectFragment};
  GlProgram uiProgram{shaders::kUiVertex, shaders::kUiFragment};
  GLuint spriteTexture = 0, fontTexture = 0;
  GLuint effectVao = 0, effectVbo = 0, uiVao = 0, uiVbo = 0, instanceVbo = 0;
  std::vector<GpuMesh> meshes;
  // Multisampled target, and the plain one it resolves into (the picture that is shown).
  GLuint msFbo = 0, msColor = 0, msDepth = 0;
  GLuint fbo = 0, color = 0;
  int width = 0, height = 0, samples = 0;
  int drawCalls = 0;
};

}  // namespace engine
