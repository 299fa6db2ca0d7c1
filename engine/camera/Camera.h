#pragma once
// The camera the game draws through: a perspective lens on a scene object. It looks along its
// object's forward (+Z); the aspect comes from the screen, so headless runs see the same
// picture geometry as a portrait phone.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"

namespace engine {

class Scene;

struct Ray {
  vec3 origin{0.0f};
  vec3 direction{0, 0, 1};  // unit length
  vec3 point(float distance) const { return origin + direction * distance; }
};

class Camera : public Component {
 public:
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClip = 0.3f;
  float farClip = 1000.0f;

  float aspect() const;  // width / height of the screen
  // World to GL view space: the camera's forward (+Z in the world) becomes GL's -Z.
  glm::mat4 viewMatrix() const;
  glm::mat4 projectionMatrix() const;

  // Pixels with the origin at the bottom left; z is the depth in front of the camera (negative
  // behind it).
  vec3 worldToScreenPoint(vec3 world) const;
  // From the near plane through the given pixel (origin bottom left).
  Ray screenPointToRay(vec2 pixels) const;

  // The first active camera on an object tagged "MainCamera", else the first active camera.
  static Camera* main(Scene& scene);

 private:
  // What the matrices are made from: they are made again only when any of it changes, so the
  // labels projected each frame share one set while the camera stands still. Compared bit by
  // bit, so a changed sign of zero or a NaN also makes them again.
  struct Lens {
    vec3 position{0.0f};
    quat rotation{1, 0, 0, 0};
    float fieldOfView = 0, aspect = 0, nearClip = 0, farClip = 0;
  };
  struct Matrices {
    glm::mat4 view{1.0f}, projection{1.0f}, viewProjection{1.0f};
    vec3 forward{kForward};
  };
  const Matrices& matrices() const;

  mutable Lens lens_;
  mutable Matrices matrices_;
  mutable bool known_ = false;
};

}  // namespace engine
