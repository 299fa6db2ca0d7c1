#pragma once
// The root of a user-interface tree. A screen canvas covers the window: it is laid out in units
// of the portrait reference resolution, scaled so the reference fits the window's shorter side
// (scale = min(w / 1080, h / 1920)), with (0, 0) at the bottom-left. A world canvas is a flat
// rectangle in the scene: its own RectTransform's sizeDelta is its size in canvas units and the
// canvas object's transform places it (its scale gives world units per canvas unit, 0.01 is
// typical). World canvases show labels; they take no pointer events. A camera-facing world canvas
// (a label over a figure) is turned to the camera as it is drawn, world up kept up; its transform
// keeps the rotation it was given, so no frame rewrites it.
#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"

namespace engine {

class Canvas : public Component {
 public:
  enum class RenderMode { ScreenSpace, WorldSpace };

  RenderMode renderMode = RenderMode::ScreenSpace;
  // Higher orders draw on top and are hit first; equal orders keep creation order.
  int sortingOrder = 0;
  vec2 referenceResolution{1080.0f, 1920.0f};
  bool facesCamera = false;

  bool screenSpace() const { return renderMode == RenderMode::ScreenSpace; }
  // Canvas units to pixels for a screen canvas on a window of the given size.
  float scaleFor(vec2 screenPixels) const {
    return glm::min(screenPixels.x / referenceResolution.x, screenPixels.y / referenceResolution.y);
  }
  // The world matrix a world canvas is drawn with when seen from `eye`: its transform's, or for a
  // camera-facing canvas the one its transform would have if it were turned to look at `eye`.
  glm::mat4 drawnMatrix(vec3 eye) const;
  // Maps where the transforms of the canvas's elements put them in the world to where they are
  // drawn, seen from `eye`: the identity for a canvas that does not face the camera.
  glm::mat4 placedToDrawn(vec3 eye) const;
};

}  // namespace engine
