#pragma once
// A small scene that shows what the renderer does: a lit court floor, the seven meshes, a faded
// mesh, a line, a confetti burst, and a screen panel with text and a button. Screenshots and
// the renderer benchmark draw it.
namespace engine {

class Scene;

void buildRenderTestScene(Scene& scene);

}  // namespace engine
