#pragma once
// A light along its object's forward axis. The scene's first active directional light is the
// sun (it also casts the soft ground shadows); spot lights add a cone of light from their
// position. Ambient light comes from the renderer's sky colours.
#include "engine/core/Component.h"
#include "engine/core/Color.h"

namespace engine {

class Light : public Component {
 public:
  enum class Type { Directional, Spot };

  Type type = Type::Directional;
  Color color{1.0f, 0.97f, 0.92f, 1.0f};
  float intensity = 1.0f;
  float range = 20.0f;      // spot: distance at which the light has faded out
  float spotAngle = 40.0f;  // spot: full cone angle, degrees
};

}  // namespace engine
