#pragma once
// Draws one generated mesh with the object's world transform. Materials work as in the usual
// editors: `sharedMaterial` may be used by many renderers; the first call to `material()` gives
// this renderer an instance of its own, so changing it never changes another renderer.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshRenderer : public Component {
 public:
  MeshRenderer() = default;
  MeshRenderer(MeshKind kind, std::shared_ptr<Material> shared) : mesh(kind) {
    setSharedMaterial(std::move(shared));
  }

  MeshKind mesh = MeshKind::Box;
  MeshDetail detail;
  bool castShadows = true;
  // Fading renderers of one non-zero group (the parts of one figure, say) fade as one body: the
  // group's depth is laid down first, so only its front surface shows through, never the parts
  // behind it. 0: the renderer fades on its own, both faces showing.
  int fadeGroup = 0;

  // The first material; an instance of this renderer's own from the first call on.
  Material& material() { return *materials().at(0); }
  // Every material, each an instance of this renderer's own.
  const std::vector<std::shared_ptr<Material>>& materials();
  // Shared materials, as assigned; reading them makes no instance.
  const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
  const Material& sharedMaterial() const { return *materials_.at(0); }
  void setSharedMaterial(std::shared_ptr<Material> m) { setSharedMaterials({std::move(m)}); }
  void setSharedMaterials(std::vector<std::shared_ptr<Material>> ms);

 private:
  std::vector<std::shared_ptr<Material>> materials_;
  bool instanced_ = false;
};

}  // namespace engine
