#pragma once
// A small scene that shows what the renderer does: a lit court floor, the seven meshes, a faded
// mesh, a line, a confetti burst, and a screen panel with text and a button. The renderer
// benchmark draws it.
namespace engine {
class Scene;
}

namespace bench {

void buildRenderTestScene(engine::Scene& scene);

}  // namespace bench
