#pragma once
// A line through a list of points, drawn as a ribbon of the given width that always faces the
// camera. Points are world positions, or local to the object without `useWorldSpace`.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Color.h"

namespace engine {

class LineRenderer : public Component {
 public:
  std::vector<vec3> positions;
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  Color startColor{1.0f};
  Color endColor{1.0f};
  bool useWorldSpace = true;

  int positionCount() const { return int(positions.size()); }
  void setPositionCount(int count) { positions.resize(size_t(glm::max(0, count)), vec3{0.0f}); }
  void setPosition(int index, vec3 p) { positions.at(size_t(index)) = p; }
  vec3 getPosition(int index) const { return positions.at(size_t(index)); }
  void setWidth(float w) { startWidth = endWidth = w; }
  void setColor(Color c) { startColor = endColor = c; }
  // The points in world space.
  std::vector<vec3> worldPositions() const;
};

}  // namespace engine
