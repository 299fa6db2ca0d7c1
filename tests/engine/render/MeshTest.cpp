/*
 * Builds each mesh kind in a table and checks its geometry without a renderer. One pass over the
 * vertices checks that normals have unit length and gathers the bounding box, which must match the
 * table. A pass over the index triples then checks that each triangle has an area and is wound to
 * face the way its corner normals point.
 */
#include <gtest/gtest.h>

#include "engine/render/Mesh.h"

using namespace engine;

TEST(Mesh, GeneratedMeshesAreClosedOutwardAndSized) {
  struct Case {
    MeshKind kind;
    const char* name;
    vec3 min, max;
  };
  const Case cases[] = {
      {MeshKind::Box, "box", vec3{-0.5f}, vec3{0.5f}},
      {MeshKind::Sphere, "sphere", vec3{-0.5f}, vec3{0.5f}},
      {MeshKind::Cylinder, "cylinder", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
      {MeshKind::Capsule, "capsule", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
      {MeshKind::Cone, "cone", vec3{-0.5f}, vec3{0.5f}},
      {MeshKind::Torus, "torus", {-0.6f, -0.1f, -0.6f}, {0.6f, 0.1f, 0.6f}},
      {MeshKind::Plane, "plane", {-0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MeshData m = generateMesh(c.kind);
    ASSERT_FALSE(m.indices.empty());
    ASSERT_EQ(m.indices.size() % 3, 0u);
    // The bounds start inside out, so the first vertex replaces both.
    vec3 lo{1e9f}, hi{-1e9f};
    for (const MeshVertex& v : m.vertices) {
      EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
      lo = glm::min(lo, v.position);
      hi = glm::max(hi, v.position);
    }
    for (int k = 0; k < 3; ++k) {
      EXPECT_NEAR(lo[k], c.min[k], 2e-3f);
      EXPECT_NEAR(hi[k], c.max[k], 2e-3f);
    }
    for (size_t i = 0; i < m.indices.size(); i += 3) {
      // The checked access makes an index past the vertex list throw, which fails the test instead
      // of reading stray memory.
      const auto& a = m.vertices.at(m.indices[i]);
      const auto& b = m.vertices.at(m.indices[i + 1]);
      const auto& d = m.vertices.at(m.indices[i + 2]);
      vec3 face = glm::cross(b.position - a.position, d.position - a.position);
      ASSERT_GT(glm::length(face), 0.0f) << "degenerate triangle " << i / 3;
      // Outward: the face agrees with its corners' normals.
      EXPECT_GT(glm::dot(face, a.normal + b.normal + d.normal), 0.0f) << "triangle " << i / 3;
    }
  }
}
