#pragma once
// Draws one generated mesh with the object's world transform. Materials work as in the usual
// editors: `sharedMaterial` may be used by many renderers; the first call to `material()` gives
// this renderer an instance of its own, so changing it never changes another renderer.
#include <memory>
#include <span>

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

  // Its material; an instance of this renderer's own from the first call on.
  Material& material() { return *materials().front(); }
  // The material as a list of one (a generated mesh has one part), an instance of this
  // renderer's own.
  std::span<const std::shared_ptr<Material>> materials();
  // As assigned, empty while none is; reading it makes no instance.
  std::span<const std::shared_ptr<Material>> sharedMaterials() const {
    return {&material_, material_ ? std::size_t{1} : std::size_t{0}};
  }
  const Material& sharedMaterial() const;  // throws std::out_of_range while there is none
  void setSharedMaterial(std::shared_ptr<Material> m);

 private:
  // One, held in place: a renderer made in play (a ball's, a bill's) allocates no list for it.
  std::shared_ptr<Material> material_;
  bool instanced_ = false;
};

}  // namespace engine
