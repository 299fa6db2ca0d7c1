/*
 * Gives a renderer its own copy of a shared material the first time a mutable one is asked for;
 * assigning a shared material clears instanced_, so the next such request copies again.
 */
#include "engine/render/MeshRenderer.h"

#include <stdexcept>

namespace engine {

std::span<const std::shared_ptr<Material>> MeshRenderer::materials() {
  if (!material_)
    material_ = std::make_shared<Material>();
  else if (!instanced_)
    material_ = std::make_shared<Material>(*material_);
  instanced_ = true;
  return sharedMaterials();
}

const Material& MeshRenderer::sharedMaterial() const {
  if (!material_) throw std::out_of_range("the renderer has no material");
  return *material_;
}

void MeshRenderer::setSharedMaterial(std::shared_ptr<Material> m) {
  material_ = m ? std::move(m) : std::make_shared<Material>();
  instanced_ = false;
}

}  // namespace engine
