/*
 * Swaps shared materials for private copies on first access through materials(), and assigning new
 * shared ones starts that over.
 */
#include "engine/render/MeshRenderer.h"

namespace engine {

const std::vector<std::shared_ptr<Material>>& MeshRenderer::materials() {
  if (materials_.empty()) materials_.push_back(std::make_shared<Material>());
  if (!instanced_) {
    for (auto& m : materials_) m = std::make_shared<Material>(*m);
    instanced_ = true;
  }
  return materials_;
}

void MeshRenderer::setSharedMaterials(std::vector<std::shared_ptr<Material>> ms) {
  for (auto& m : ms)
    if (!m) m = std::make_shared<Material>();
  // Null entries were replaced above, so readers can dereference each one.
  materials_ = std::move(ms);
  instanced_ = false;
}

}  // namespace engine
