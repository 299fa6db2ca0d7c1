#pragma once
// The building blocks every builder makes its objects from: a named child placed in its
// parent's space, a child that draws one generated mesh in a colour of its own, and a canvas in
// the world that turns to the camera.
#include <memory>
#include <string>
#include <utility>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/court/LookAtCanvas.h"

namespace game {

inline engine::Object& node(engine::Object& parent, const std::string& name,
                            engine::vec3 at = engine::vec3{0.0f}) {
  engine::Object& o = parent.scene().createObject(name, &parent.transform());
  o.transform().setLocalPosition(at);
  return o;
}

// With a material it may share with other parts (parts made in play share theirs).
inline engine::MeshRenderer& meshPart(engine::Object& parent, const char* name,
                                      engine::MeshKind kind, engine::vec3 at, engine::vec3 scale,
                                      std::shared_ptr<engine::Material> look) {
  engine::Object& o = node(parent, name, at);
  o.transform().setLocalScale(scale);
  return o.addComponent<engine::MeshRenderer>(kind, std::move(look));
}

inline engine::MeshRenderer& meshPart(engine::Object& parent, const char* name,
                                      engine::MeshKind kind, engine::vec3 at, engine::vec3 scale,
                                      engine::Color color) {
  return meshPart(parent, name, kind, at, scale, engine::makeMaterial(color));
}

// Makes `o` a canvas in the world, `unitsPerPoint` world units to one canvas unit and `size`
// canvas units large, drawn on the UI layer and turned to the camera.
inline engine::Object& worldCanvas(engine::Object& o, float unitsPerPoint, engine::vec2 size) {
  o.setLayer(engine::layers::UI);
  o.transform().setLocalScale(engine::vec3{unitsPerPoint});
  o.addComponent<engine::Canvas>().renderMode = engine::Canvas::RenderMode::WorldSpace;
  o.addComponent<engine::RectTransform>().sizeDelta = size;
  o.addComponent<LookAtCanvas>();
  return o;
}

// A world canvas as a child of `parent`, at `at` in its space.
inline engine::Object& worldCanvas(engine::Object& parent, const char* name, engine::vec3 at,
                                   float unitsPerPoint, engine::vec2 size) {
  return worldCanvas(node(parent, name, at), unitsPerPoint, size);
}

}  // namespace game
