#pragma once
// The meshes the game draws, generated in code with normals. Sizes follow the usual conventions
// of scene content: the box is 1 on each side, the sphere 1 across, the cylinder and capsule 2
// tall and 1 across (standing on Y), the cone 1 tall with a base 1 across (tip up), the torus
// lies flat (ring radius 0.5, tube radius 0.1 unless told), the plane is 1 by 1 in XZ facing +Y.
// All are centred on the origin. Triangles wind so that (b - a) x (c - a) points outward.
#include <cstdint>
#include <vector>

#include "engine/core/MathUtil.h"

namespace engine {

enum class MeshKind { Box, Sphere, Cylinder, Capsule, Cone, Torus, Plane };

struct MeshVertex {
  vec3 position;
  vec3 normal;
};

struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<uint32_t> indices;  // three per triangle
};

struct MeshDetail {
  int segments = 32;        // around the Y axis (or the torus ring)
  int rings = 16;           // from pole to pole, or around the torus tube
  float tubeRadius = 0.1f;  // torus only
};

MeshData generateMesh(MeshKind kind, const MeshDetail& detail = {});

}  // namespace engine
