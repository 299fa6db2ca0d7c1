/*
 * Builds each shape's vertices and triangles from flat quads, flat discs and grids wrapped around
 * by a function of u and v. Each shape function fills a Builder of its own and returns its mesh,
 * and generateMesh picks the function after raising the detail to usable minimums. Every triangle
 * passes through tri(), which takes the winding from the vertex normals, so corners may be given
 * in either direction as long as the normals point outward.
 */
#include "engine/render/Mesh.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

struct Builder {
  MeshData mesh;
  uint32_t add(vec3 p, vec3 n) {
    mesh.vertices.push_back({p, glm::normalize(n)});
    return uint32_t(mesh.vertices.size() - 1);
  }
  // Adds a triangle and turns it outward, judged by the normals of its corners.
  void tri(uint32_t a, uint32_t b, uint32_t c) {
    const auto& v = mesh.vertices;
    // The plane's first triangle shows the flip: its edges (1,0,0) and (1,0,1) give a face of
    // (0,-1,0), which points against the summed normals (0,3,0), so b and c are swapped.
    vec3 face = glm::cross(v[b].position - v[a].position, v[c].position - v[a].position);
    vec3 out = v[a].normal + v[b].normal + v[c].normal;
    if (glm::dot(face, out) < 0) std::swap(b, c);
    mesh.indices.insert(mesh.indices.end(), {a, b, c});
  }
  // Splits along the diagonal from a to c, so the corners must come in order around the edge.
  void quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    tri(a, b, c);
    tri(a, c, d);
  }
  // A grid of (columns + 1) x (rows + 1) vertices from `at(u, v)`, u and v in 0..1.
  template <class F>
  void grid(int columns, int rows, F&& at) {
    uint32_t first = uint32_t(mesh.vertices.size());
    // Both loops include the end value: 32 columns give 33 vertices per row, the last repeating
    // the first one's place on a closed shape.
    for (int r = 0; r <= rows; ++r)
      for (int c = 0; c <= columns; ++c) {
        auto [p, n] = at(float(c) / float(columns), float(r) / float(rows));
        add(p, n);
      }
    auto id = [&](int c, int r) { return first + uint32_t(r * (columns + 1) + c); };
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < columns; ++c) {
        // Degenerate corners at the poles make zero-area triangles; leave those out.
        uint32_t a = id(c, r), b = id(c + 1, r), cc = id(c + 1, r + 1), d = id(c, r + 1);
        auto area = [&](uint32_t i, uint32_t j, uint32_t k) {
          const auto& v = mesh.vertices;
          return glm::length(
              glm::cross(v[j].position - v[i].position, v[k].position - v[i].position));
        };
        if (area(a, b, cc) > 1e-9f) tri(a, b, cc);
        if (area(a, cc, d) > 1e-9f) tri(a, cc, d);
      }
  }
  // A flat disc at height y facing `up` (+1 or -1).
  void disc(float y, float radius, float up, int segments) {
    // A disc has its own rim vertices even where it meets a side, because the two need different
    // normals there.
    uint32_t center = add({0, y, 0}, {0, up, 0});
    uint32_t first = uint32_t(mesh.vertices.size());
    for (int i = 0; i < segments; ++i) {
      float a = 2 * kPi * float(i) / float(segments);
      add({radius * std::cos(a), y, radius * std::sin(a)}, {0, up, 0});
    }
    // The modulo closes the circle without a repeated vertex: with 32 segments the last triangle
    // joins rim vertices 31 and 0.
    for (int i = 0; i < segments; ++i)
      tri(center, first + uint32_t(i), first + uint32_t((i + 1) % segments));
  }
};

vec3 around(float u, float radius, float y) {
  float a = 2 * kPi * u;
  return {radius * std::cos(a), y, radius * std::sin(a)};
}

MeshData box() {
  Builder b;
  for (int axis = 0; axis < 3; ++axis)
    for (float sign : {-1.0f, 1.0f}) {
      vec3 n{0.0f};
      n[axis] = sign;
      // The other two axes span the face, wrapping past 2: for axis 2 they are 0 and 1. Faces
      // share no vertices, so the box has 24 and its edges stay sharp.
      vec3 u{0.0f}, v{0.0f};
      u[(axis + 1) % 3] = 0.5f;
      v[(axis + 2) % 3] = 0.5f;
      vec3 c = n * 0.5f;
      b.quad(b.add(c - u - v, n), b.add(c + u - v, n), b.add(c + u + v, n), b.add(c - u + v, n));
    }
  return b.mesh;
}

MeshData sphere(const MeshDetail& d) {
  Builder b;
  b.grid(d.segments, d.rings, [](float u, float v) {
    float phi = kPi * v;  // 0 at the bottom pole
    vec3 n = around(u, std::sin(phi), -std::cos(phi));
    return std::pair{n * 0.5f, n};
  });
  return b.mesh;
}

MeshData cylinder(const MeshDetail& d) {
  Builder b;
  b.grid(d.segments, 1, [](float u, float v) {
    return std::pair{around(u, 0.5f, v * 2 - 1), around(u, 1, 0)};
  });
  b.disc(1, 0.5f, 1, d.segments);
  b.disc(-1, 0.5f, -1, d.segments);
  return b.mesh;
}

MeshData capsule(const MeshDetail& d) {
  Builder b;
  // With 16 rings, half is 8 and there are 17 rows of quads. Vertex rows 8 and 9 both lie on the
  // equator, one shifted down and one up, so the band between them is the straight side.
  int half = glm::max(2, d.rings / 2);
  // Bottom cap, side, top cap as one grid whose rows run pole to pole.
  int rows = half * 2 + 1;
  b.grid(d.segments, rows, [&](float u, float v) {
    // v arrives as row / rows, so rounding recovers the whole row number despite float error.
    int row = int(std::lround(v * float(rows)));
    float phi;
    float shift;
    if (row <= half) {
      phi = kPi * 0.5f * float(row) / float(half);
      shift = -0.5f;
    } else {
      phi = kPi * 0.5f + kPi * 0.5f * float(row - half - 1) / float(half);
      shift = 0.5f;
    }
    vec3 n = around(u, std::sin(phi), -std::cos(phi));
    return std::pair{n * 0.5f + vec3{0, shift, 0}, n};
  });
  return b.mesh;
}

MeshData cone(const MeshDetail& d) {
  Builder b;
  // The side normal leans up by the slope: radius 0.5 over height 1.
  b.grid(d.segments, 1, [](float u, float v) {
    vec3 n = around(u, 1, 0.5f);
    return std::pair{around(u, 0.5f * (1 - v), v - 0.5f), n};
  });
  b.disc(-0.5f, 0.5f, -1, d.segments);
  return b.mesh;
}

MeshData torus(const MeshDetail& d) {
  Builder b;
  b.grid(d.segments, d.rings, [&](float u, float v) {
    float a = 2 * kPi * u, t = 2 * kPi * v;
    vec3 ring{std::cos(a), 0, std::sin(a)};
    vec3 n = ring * std::cos(t) + vec3{0, std::sin(t), 0};
    return std::pair{ring * 0.5f + n * d.tubeRadius, n};
  });
  return b.mesh;
}

MeshData plane() {
  Builder b;
  vec3 n{0, 1, 0};
  b.quad(b.add({-0.5f, 0, -0.5f}, n), b.add({0.5f, 0, -0.5f}, n), b.add({0.5f, 0, 0.5f}, n),
         b.add({-0.5f, 0, 0.5f}, n));
  return b.mesh;
}

}  // namespace

MeshData generateMesh(MeshKind kind, const MeshDetail& detail) {
  MeshDetail d = detail;
  // Only the copy is raised. Zero segments would make grid() divide 0 by 0, and fewer than 3
  // enclose no volume.
  d.segments = glm::max(3, d.segments);
  d.rings = glm::max(2, d.rings);
  switch (kind) {
    case MeshKind::Box:
      return box();
    case MeshKind::Sphere:
      return sphere(d);
    case MeshKind::Cylinder:
      return cylinder(d);
    case MeshKind::Capsule:
      return capsule(d);
    case MeshKind::Cone:
      return cone(d);
    case MeshKind::Torus:
      return torus(d);
    case MeshKind::Plane:
      return plane();
  }
  return {};
}

}  // namespace engine
