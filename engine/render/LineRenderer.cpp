/*
 * Returns the line's points in world space, passing local ones through the object's transform one
 * by one.
 */
#include "engine/render/LineRenderer.h"

namespace engine {

std::vector<vec3> LineRenderer::worldPositions() const {
  if (useWorldSpace) return positions;
  std::vector<vec3> out;
  out.reserve(positions.size());
  for (vec3 p : positions) out.push_back(transform().transformPoint(p));
  return out;
}

}  // namespace engine
