#pragma once
// The building block of the scene's generated props: a named child that draws one generated mesh
// in a colour of its own, placed and sized in its parent's space.

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace game {

inline engine::MeshRenderer& meshPart(engine::Object& parent, const char* name,
                                      engine::MeshKind kind, engine::vec3 at, engine::vec3 scale,
                                      engine::Color color) {
  engine::Object& o = parent.scene().createObject(name, &parent.transform());
  o.transform().setLocalPosition(at);
  o.transform().setLocalScale(scale);
  return o.addComponent<engine::MeshRenderer>(kind, engine::makeMaterial(color));
}

}  // namespace game
