#pragma once
// One frame's drawing as plain data, built from the scene before any GL call: the vertices of the
// effects and of the user interface, the mesh instances, the lights, and the draws over them in
// the order they are issued. A draw that continues the one before it (same kind, same transform,
// the next vertices or instances) is merged into it, which is what keeps a frame to a few dozen
// draw calls. Two lists compare equal when they would draw the same picture, so a frame that looks
// like the last one need not be drawn again. Every member is made of 4-byte fields with no padding,
// so equality is a byte comparison.
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/MathUtil.h"
#include "engine/core/Color.h"

namespace engine {

// Sky, shadows, lines, particles and the haptic glow.
struct EffectVertex {
  vec3 pos;
  vec2 uv;
  Color color;
};

// See the UI shader: what the quad is, its box and its icon rectangle or outline colour.
struct UiVertex {
  vec3 pos;
  vec2 uv;
  Color color;
  vec4 look;   // shape, fill method, fill amount, alpha
  vec4 box;    // size, corner radius, outline
  vec4 extra;  // an icon's atlas rectangle, or a text's outline colour
};

struct MeshInstance {
  glm::mat4 model;
  glm::mat3 normalMatrix;
  Color color;
  vec2 surface;  // gloss, unlit (0 or 1)
};

enum class DrawKind : int32_t {
  Sky,           // effects, full screen, before anything else
  Mesh,          // opaque instances
  ShadowGather,  // effects: the soft shadows' darkness into the frame buffer's alpha
  ShadowShade,   // effects: the full-screen quad that darkens the colour by it
  FadingMesh,    // instances drawn blended, back to front among the other see-through things
  FadingDepth,   // a fade group's instances into the depth buffer only, before its colour
  Effect,        // lines and particles, blended
  WorldUi,       // world canvases, blended, depth tested
  ScreenUi,      // screen canvases on top
  Pulse,         // effects: the haptic glow along the screen's edges
};

struct Draw {
  DrawKind kind;
  int32_t mode;   // effects: the shader mode; meshes: 1 when the winding is mirrored
  int32_t mesh;   // meshes: an index into the builder's meshes()
  int32_t first;  // the first vertex or instance
  int32_t count;
  glm::mat4 mvp;  // effects and UI; meshes use the lights' view-projection
};

struct FrameLights {
  glm::mat4 viewProj{1.0f};
  vec3 camera{0.0f};
  vec3 lightDir{0.0f};
  vec3 lightColor{0.0f};
  vec3 ambientSky{0.0f};
  vec3 ambientGround{0.0f};
  int32_t spotCount = 0;
  vec3 spotPos[4]{};
  vec3 spotDir[4]{};
  vec3 spotColor[4]{};
  vec2 spotShape[4]{};  // cosine of the half angle, range
};

class DrawList {
 public:
  int32_t width = 0, height = 0, samples = 0;
  FrameLights lights;
  std::vector<EffectVertex> effects;
  std::vector<UiVertex> ui;
  std::vector<MeshInstance> instances;
  std::vector<Draw> draws;

  // Empties the list, keeping its memory.
  void clear();
  // Appends a draw, or lengthens the last one when `draw` carries on where it ends.
  void add(const Draw& draw);

  bool operator==(const DrawList& other) const;
};

}  // namespace engine
